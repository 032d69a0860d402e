// The benchmark's 10^5-row data file opened in the page and run: the output
// file and the summary shown, the steps' tables rendering only the rows on
// screen.
import { readFile } from 'node:fs/promises';
import path from 'node:path';
import { scenario, ouvrir, egal, verifier, console_propre, capturer } from './banc.mjs';

const dossier = process.env.ALGREL_CHARGE_INGEST;
if (!dossier) throw new Error('ALGREL_CHARGE_INGEST : le dossier de la charge ingest à 10^5 lignes');

await scenario('données de 10^5 lignes', async ({ navigateur, url }) => {
  const page = await ouvrir(navigateur, url);
  const [choix] = await Promise.all([page.waitForFileChooser(), page.click('#ouvrir')]);
  await choix.accept([path.join(dossier, 'donnees.vorn')]);
  await page.waitForFunction(() => document.getElementById('etat').textContent === 'Fichier « donnees.vorn » ouvert dans données.', { timeout: 30000 });
  await page.click('#onglet-commandes');
  const [choix2] = await Promise.all([page.waitForFileChooser(), page.click('#ouvrir')]);
  await choix2.accept([path.join(dossier, 'commandes.vorn')]);
  await page.waitForFunction(() => document.getElementById('etat').textContent === 'Fichier « commandes.vorn » ouvert dans commandes.', { timeout: 30000 });
  const debut = Date.now();
  await page.click('[data-testid="executer"]');
  await page.waitForFunction(() => /^Exécuté/.test(document.getElementById('etat').textContent), { timeout: 60000 });
  const premiers = Date.now() - debut;
  const attendue = (await readFile(path.join(dossier, 'donnees.vorn'), 'utf8')).split('\n').filter((l) => l.startsWith('@data')).length;
  egal(await page.$eval('[data-testid="sortie"]', (e) => e.textContent.split('\n').length), 2001, 'les 2000 premières lignes de la sortie');
  const suite = await page.$eval('#suite-sortie', (e) => e.textContent);
  const reste = Number(/… et ([\d\s\u202f]+) lignes de plus/.exec(suite)[1].replace(/\D/g, ''));
  const ecrites = 1997 + reste; // 1997 @data lines shown after the two empty lines and the @relation line
  verifier(ecrites > 0.9 * attendue && ecrites <= attendue, `lignes écrites : ${ecrites} pour ${attendue} données`);
  const d = await page.$eval('body', (b) => ({ ...b.dataset }));
  console.log(`  premiers résultats en ${premiers} ms (moteur ${d.dureeMoteur} ms, affichage ${d.dureeAffichage} ms, page ${d.premiersResultats} ms)`);
  await page.waitForFunction(() => /étapes/.test(document.getElementById('etat').textContent), { timeout: 120000 });
  await page.click('#vue-etapes');
  await page.click('[data-testid="etapes"] .voir-tout');
  const rendues = await page.$$eval('[data-testid="etapes"] .table-virtuelle tbody tr:not(.cale)', (l) => l.length);
  verifier(rendues > 0 && rendues < 200, `lignes rendues : ${rendues}`);
  egal((await page.$$eval('[data-testid="resume"] tbody tr', (l) => l.length)) >= 1, true, 'résumé');
  await capturer(page, 'grand');
  console_propre(page);
}, 300000);
