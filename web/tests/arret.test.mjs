// A long run stopped at once, the page answering all along, and a run after it.
import { scenario, ouvrir, taper, executer, egal, verifier, console_propre, capturer } from './banc.mjs';

await scenario('arrêt d\'une longue exécution', async ({ navigateur, url }) => {
  const page = await ouvrir(navigateur, url);
  // 3000 × 3000 pairs for the product: many seconds of work.
  await page.evaluate(() => {
    const a = ['@relation A: x'];
    const b = ['@relation B: y'];
    for (let i = 0; i < 3000; i++) { a.push(`@data A: ${i}`); b.push(`@data B: ${i}`); }
    window.__donnees = a.concat(b).join('\n') + '\n';
  });
  // Loaded through the file input, as a user would open a file.
  const [choix] = await Promise.all([page.waitForFileChooser(), page.click('#ouvrir')]);
  const chemin = `/tmp/algrel-donnees-${process.pid}.vorn`;
  const { writeFile, rm } = await import('node:fs/promises');
  await writeFile(chemin, await page.evaluate(() => window.__donnees));
  await choix.accept([chemin]);
  await rm(chemin);
  await page.waitForFunction(() => /^Fichier « algrel-donnees-\d+\.vorn » ouvert dans données\.$/.test(document.getElementById('etat').textContent), { timeout: 30000 });
  await taper(page, 'commandes', '@let P: A JOIN B\n@print P:');
  await page.click('[data-testid="executer"]');
  await page.waitForFunction(() => document.getElementById('etat').textContent === 'Exécution…');
  await new Promise((r) => setTimeout(r, 1500));
  // While it runs, the page answers at once.
  const t0 = Date.now();
  await page.evaluate(() => new Promise((r) => requestAnimationFrame(() => r())));
  verifier(Date.now() - t0 < 500, 'la page répond pendant l\'exécution');
  egal(await page.$eval('#etat', (e) => e.textContent), 'Exécution…', 'toujours en cours après 1,5 s');
  await capturer(page, 'arret-en-cours');
  const t1 = Date.now();
  await page.click('[data-testid="arreter"]');
  await page.waitForFunction(() => document.getElementById('etat').textContent === 'Exécution arrêtée.', { timeout: 2000 });
  verifier(Date.now() - t1 < 1000, 'arrêt en moins d\'une seconde');
  egal(await page.$eval('[data-testid="arreter"]', (b) => b.disabled), true, 'Arrêter est désactivé après l\'arrêt');
  // A fresh engine runs the next program.
  await taper(page, 'donnees', '@relation A: x\n@data A: 1');
  await taper(page, 'commandes', '@let P: A PROJECT x\n@print P:');
  await executer(page);
  egal(await page.$eval('[data-testid="sortie"]', (e) => e.textContent), '\n\n@relation P:x\n@data P:1', 'exécution suivante');
  console_propre(page);
});
