// An exercise checked right, then wrong with its counter-example and both
// results on it.
import { scenario, ouvrir, taper, capturer, egal, verifier, console_propre } from './banc.mjs';

// Clicks "Vérifier" and waits for the verdict.
async function verifier_reponse(page) {
  await page.click('[data-testid="verifier"]');
  await page.waitForSelector('[data-testid="rapport"] .verdict', { timeout: 60000 });
  return page.$eval('[data-testid="rapport"]', (r) => ({ verdict: r.querySelector('.verdict').className, texte: r.textContent }));
}

await scenario('exercice juste puis faux', async ({ navigateur, url }) => {
  const page = await ouvrir(navigateur, url);
  await page.click('#bouton-exercices');
  const series = await page.$$eval('#serie option', (o) => o.map((x) => x.value));
  egal(series.join(','), 'employes-villes,etudiants-cours,fournisseurs-pieces', 'séries livrées');
  await page.select('#serie', 'etudiants-cours');
  await page.click('#questions li:nth-child(1) button');
  verifier((await page.$eval('[data-testid="editeur-donnees"] .cm-content', (e) => e.textContent)).includes('@relation ETUDIANT'), 'la question charge les données de la série');
  // Right, written otherwise than the reference.
  await taper(page, 'commandes', '@let NOMS: (INSCRIT JOIN ETUDIANT) WHERE code = "bd" PROJECT nom,ville\n@print NOMS:');
  let r = await verifier_reponse(page);
  egal(r.verdict, 'verdict identique', `réponse juste : ${r.texte}`);
  // Wrong: every student enrolled, not only those of bd.
  await taper(page, 'commandes', '@let NOMS: (INSCRIT JOIN ETUDIANT) PROJECT nom,ville\n@print NOMS:');
  r = await verifier_reponse(page);
  egal(r.verdict, 'verdict different', 'réponse fausse');
  verifier(r.texte.includes('1 ligne(s) en trop') && r.texte.includes('dan,nice'), `ligne en trop : ${r.texte}`);
  await page.waitForSelector('[data-testid="rapport"] .contre-exemple', { timeout: 30000 });
  const ce = await page.$eval('[data-testid="rapport"] .contre-exemple', (p) => p.textContent);
  verifier(ce.includes('@data INSCRIT: 4,algo') && ce.includes('@data ETUDIANT: 4,dan,nice'), `contre-exemple : ${ce}`);
  egal(await page.$eval('.sortie-reference', (p) => p.textContent), '@relation NOMS:nom,ville', 'la référence sur le contre-exemple');
  egal(await page.$eval('.sortie-reponse', (p) => p.textContent), '@relation NOMS:nom,ville\n@data NOMS:dan,nice', 'la réponse sur le contre-exemple');
  await capturer(page, 'exercice-faux');
  console_propre(page);
});
