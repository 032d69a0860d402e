// The page on a phone's width and in the dark theme, the help's examples,
// the SQL pane and its dialects, the keyboard alone.
import { scenario, ouvrir, capturer, texte_editeur, executer, egal, verifier, console_propre } from './banc.mjs';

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
