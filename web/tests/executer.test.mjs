// The README's example typed and run, over http and from disk; an error
// marked on its line in the right file; the text kept across a reload.
import { readFile } from 'node:fs/promises';
import { scenario, ouvrir, taper, executer, capturer, texte_editeur, egal, verifier, console_propre } from './banc.mjs';

// The README's example and the output it shows, read from its marked blocks.
async function exemple_du_readme() {
  const readme = await readFile(new URL('../../README.md', import.meta.url), 'utf8');
  const bloc = (marque) => new RegExp(`<!-- ${marque} -->\\n\`\`\`\\n([\\s\\S]*?)\`\`\``).exec(readme)[1];
  // The shown output has no line end after its last line.
  return { commandes: bloc('exemple pays commandes'), sortie: bloc('exemple pays sortie').replace(/\n$/, '') };
}

const exemple = await exemple_du_readme();

// Types the example, runs it, and checks the output file, a step's table and the summary.
async function essayer_exemple(page, nom) {
  await taper(page, 'donnees', '');
  await taper(page, 'commandes', exemple.commandes.replace(/\n$/, ''));
  await executer(page);
  egal(await page.$eval('[data-testid="sortie"]', (e) => e.textContent), exemple.sortie, `${nom} : fichier de sortie`);
  const table = await page.$eval('[data-testid="etapes"] .tableau[data-relation="PAYS"]', (t) => [...t.querySelectorAll('tr')].map((tr) => [...tr.children].map((c) => c.textContent).join('|')));
  egal(table.join('\n'), 'personne|pays\nalice|fr\nbob|fr', `${nom} : table de PAYS dans les étapes`);
  await page.click('#vue-resume');
  const resume = await page.$$eval('[data-testid="resume"] tbody tr', (l) => l.map((tr) => [...tr.children].map((c) => c.textContent).join(' ')));
  const nommees = resume.filter((r) => !r.startsWith('#'));
  egal(nommees.join('\n'), 'EMP 3 3 2\nVILLES 2 3 2\nPAYS 2 3 2', `${nom} : résumé (nom, COL, TUPL, T_ACT)`);
  egal(resume.length, 5, `${nom} : le résumé compte aussi le produit et le temporaire`);
  egal(await page.$eval('#etat', (e) => /^Exécuté en \d+ ms/.test(e.textContent)), true, `${nom} : durée affichée`);
  egal(await page.$$eval('[data-testid="erreurs"] li.erreur', (l) => l.length), 0,
       `${nom} : un onglet données vide n'est pas un fichier de données vide (refusé par algrel)`);
}

await scenario('exemple du README, servi puis relu après rechargement', async ({ navigateur, url }) => {
  const page = await ouvrir(navigateur, url);
  egal(await page.$eval('body', (b) => b.dataset.moteur), 'travailleur', 'servie, la page exécute dans un worker');
  await essayer_exemple(page, 'servie');
  await capturer(page, 'exemple-resume');
  await page.click('#vue-etapes');
  await capturer(page, 'exemple-etapes');
  await page.reload({ waitUntil: 'load' });
  await page.waitForSelector('body[data-pret="oui"]');
  egal(await texte_editeur(page, 'commandes'), exemple.commandes.replace(/\n$/, ''), 'le texte tapé survit au rechargement');
  console_propre(page);
});

await scenario('exemple du README, ouvert depuis le disque', async ({ navigateur, disque }) => {
  const page = await ouvrir(navigateur, disque);
  egal(await page.$eval('body', (b) => b.dataset.moteur), 'travailleur', 'ouverte depuis le disque, la page exécute dans un worker fait du texte du moteur');
  await essayer_exemple(page, 'disque');
  await capturer(page, 'exemple-disque');
  console_propre(page);
});

await scenario('erreur soulignée dans le bon fichier, à la bonne ligne', async ({ navigateur, url }) => {
  const page = await ouvrir(navigateur, url);
  await taper(page, 'donnees', '@relation EMP: personne,ville\n@data EMP: alice,lyon');
  await taper(page, 'commandes', '@let Y: EMP WHERE ville = "lyon"\n@print Y:\n@let X: EMP PROJECT personne,age');
  await executer(page);
  const erreur = await page.$eval('[data-testid="erreurs"] li.erreur', (li) => ({ fichier: li.dataset.fichier, ligne: li.dataset.ligne, texte: li.textContent }));
  egal(`${erreur.fichier}:${erreur.ligne}`, 'commandes:3', 'lieu de l\'erreur (les lignes des commandes comptent depuis 1)');
  verifier(erreur.texte.includes('[204] champ inexistant'), `message d'algrel : ${erreur.texte}`);
  verifier(erreur.texte.includes("La relation EMP (personne, ville) n'a pas d'attribut « age »."), `explication : ${erreur.texte}`);
  const soulignees = await page.$$eval('[data-testid="editeur-commandes"] .cm-line', (l) => l.map((x, k) => (x.querySelector('.cm-lintRange-error') ? k + 1 : 0)).filter(Boolean));
  egal(soulignees.join(','), '3', 'ligne soulignée');
  const marques = await page.$$eval('[data-testid="editeur-commandes"] .cm-lint-marker-error', (l) => l.length);
  egal(marques, 1, 'une marque dans la gouttière');
  await page.hover('[data-testid="editeur-commandes"] .cm-lintRange-error');
  await page.waitForSelector('.cm-tooltip-lint', { timeout: 5000 });
  verifier((await page.$eval('.cm-tooltip-lint', (t) => t.textContent)).includes('[204] champ inexistant'), 'le survol montre le message');
  await capturer(page, 'erreur-soulignee');
  // A syntax error in the data file is marked there, not in the commands.
  await taper(page, 'donnees', '@relation EMP: personne,ville\n@data EMP alice,lyon');
  await executer(page);
  const lieux = await page.$$eval('[data-testid="erreurs"] li.erreur', (l) => l.map((li) => `${li.dataset.fichier}:${li.dataset.ligne}`));
  egal(lieux[0], 'donnees:2', 'erreur de syntaxe des données');
  console_propre(page);
});
