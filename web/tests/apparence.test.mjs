// The page on a phone's width and in the dark theme, the help's examples,
// the SQL pane and its dialects, the keyboard alone.
import { scenario, ouvrir, capturer, texte_editeur, executer, taper, egal, verifier, console_propre } from './banc.mjs';

await scenario('téléphone, thème sombre, aide, SQL et clavier', async ({ navigateur, url }) => {
  const page = await ouvrir(navigateur, url, { largeur: 390, hauteur: 844 });
  egal(await page.evaluate(() => document.documentElement.scrollWidth <= window.innerWidth), true, 'pas de défilement horizontal sur un téléphone');
  await capturer(page, 'telephone');
  // The help's example loads into both editors.
  await page.click('#bouton-aide');
  await page.click('#aide .exemples li:nth-child(3) button');
  verifier((await texte_editeur(page, 'commandes')).startsWith('@let B2: B RENAME y AS x'), 'l\'exemple est chargé');
  await page.click('#bouton-aide');
  // Dark theme, kept across a reload.
  await page.setViewport({ width: 1366, height: 768 });
  await page.click('#theme');
  egal(await page.$eval('html', (h) => h.dataset.theme), 'sombre', 'thème sombre');
  await page.reload({ waitUntil: 'load' });
  await page.waitForSelector('body[data-pret="oui"]');
  egal(await page.$eval('html', (h) => h.dataset.theme), 'sombre', 'le thème survit au rechargement');
  // Keyboard alone: into the editor, run, and move through the result tabs with the arrows.
  await page.focus('[data-testid="editeur-commandes"] .cm-content');
  await executer(page);
  await page.focus('#vue-sortie');
  for (let i = 0; i < 4; i++) await page.keyboard.press('ArrowRight');
  egal(await page.$eval('#vue-sql', (o) => o.getAttribute('aria-selected')), 'true', 'les flèches mènent à l\'onglet SQL');
  const sql = await page.$eval('[data-testid="sql"]', (p) => p.textContent);
  verifier(sql.includes('dialecte sqlite') && sql.includes('CREATE TABLE "A"'), `traduction : ${sql}`);
  await page.select('#dialecte', 'postgresql');
  await page.waitForFunction(() => document.querySelector('[data-testid="sql"]').textContent.includes('dialecte postgresql'), { timeout: 30000 });
  await capturer(page, 'sombre-sql');
  console_propre(page);
});

await scenario('complétion des noms et vérification pendant la frappe', async ({ navigateur, url }) => {
  const page = await ouvrir(navigateur, url);
  await taper(page, 'donnees', '@relation ETUDIANT: num,nom\n@data ETUDIANT: 1,ana');
  await taper(page, 'commandes', '@let X: ETUDIANT PROJECT nom\n@let Y: ETU');
  await page.keyboard.down('Control');
  await page.keyboard.press('Space');
  await page.keyboard.up('Control');
  await page.waitForSelector('.cm-tooltip-autocomplete li[aria-selected]', { timeout: 5000 });
  // The list ignores Enter for its first 75 ms, so that a key pressed as it opens is not taken as a choice.
  await new Promise((r) => setTimeout(r, 200));
  const options = await page.$$eval('.cm-tooltip-autocomplete li', (l) => l.map((x) => x.textContent));
  verifier(options.some((o) => o.startsWith('ETUDIANT')), `la relation du fichier de données est proposée : ${options.join(', ')}`);
  await page.keyboard.press('Enter');
  await page.keyboard.type(' PROJECT age');
  const texte = await texte_editeur(page, 'commandes');
  verifier(texte.endsWith('@let Y: ETUDIANT PROJECT age'), `la complétion insère le nom : ${JSON.stringify(texte)}`);
  // Without a run, the error appears shortly after typing stops.
  await page.waitForSelector('[data-testid="erreurs"] li.erreur', { timeout: 10000 });
  const erreur = await page.$eval('[data-testid="erreurs"] li.erreur', (li) => `${li.dataset.fichier}:${li.dataset.ligne} ${li.querySelector('.message').textContent.trim()}`);
  egal(erreur, 'commandes:2 [204] champ inexistant', 'erreur signalée sans exécuter');
  console_propre(page);
});
