// The page's benchmark in headless Chromium: the site's size (gzipped), the
// time from opening the page to its first run's output, and for the
// benchmark's workloads (ingest and ops, written by generateur_charges) the
// time to the first results and the longest gap between animation frames
// while the run goes on. Medians of RUNS runs.
// Usage: node mesurer.mjs SITE CHARGES_DIR [RUNS]   (CHARGES_DIR/ingest-100000, ...)
import { readdir, readFile, stat } from 'node:fs/promises';
import { gzipSync } from 'node:zlib';
import path from 'node:path';
import { servir, lancer, ouvrir } from '../tests/banc.mjs';

const [site, charges, runs_texte] = process.argv.slice(2);
const RUNS = Number(runs_texte || 3);
const mediane = (l) => { const t = [...l].sort((a, b) => a - b); return t[Math.floor(t.length / 2)]; };

// Bytes and gzipped bytes of the files a served page loads, and of the copy
// for pages opened from disk.
async function tailles() {
  let servi = 0, servi_gz = 0, disque = 0, disque_gz = 0;
  for (const n of await readdir(site)) {
    const octets = await readFile(path.join(site, n));
    const gz = gzipSync(octets, { level: 9 }).length;
    if (n !== 'travailleur-local.js' && n !== 'algrel-autonome.mjs') { servi += octets.length; servi_gz += gz; }
    if (n !== 'travailleur.mjs' && n !== 'algrel.mjs' && !n.endsWith('.wasm')) { disque += octets.length; disque_gz += gz; }
  }
  return { servi, servi_gz, disque, disque_gz };
}

// Opens a page and loads one workload's two files through the "Ouvrir" button.
async function charger(navigateur, url, dossier) {
  const page = await ouvrir(navigateur, url);
  for (const [onglet, fichier] of [['donnees', 'donnees.vorn'], ['commandes', 'commandes.vorn']]) {
    await page.click(`#onglet-${onglet}`);
    const [choix] = await Promise.all([page.waitForFileChooser(), page.click('#ouvrir')]);
    await choix.accept([path.join(dossier, fichier)]);
    await page.waitForFunction((n) => document.getElementById('etat').textContent.includes(`« ${n} »`), { timeout: 120000 }, fichier);
  }
  return page;
}

// One run: clicks "Exécuter" with a frame watch on; answers the time to the
// first results, to the steps, and the longest gap between frames.
async function un_run(page) {
  await page.evaluate(() => {
    window.__ecarts = { max: 0, fin: false };
    let avant = performance.now();
    const image = (t) => { window.__ecarts.max = Math.max(window.__ecarts.max, t - avant); avant = t; if (!window.__ecarts.fin) requestAnimationFrame(image); };
    requestAnimationFrame(image);
  });
  const debut = Date.now();
  await page.click('[data-testid="executer"]');
  await page.waitForFunction(() => /^Exécuté|^Échec/.test(document.getElementById('etat').textContent), { timeout: 600000, polling: 20 });
  const premiers = Date.now() - debut;
  await page.waitForFunction(() => /étapes|^Échec/.test(document.getElementById('etat').textContent), { timeout: 600000, polling: 50 });
  const etapes = Date.now() - debut;
  await new Promise((r) => setTimeout(r, 300));
  const ecart = await page.evaluate(() => { window.__ecarts.fin = true; return window.__ecarts.max; });
  const etat = await page.$eval('#etat', (e) => e.textContent);
  if (etat.startsWith('Échec')) throw new Error(etat);
  return { premiers, etapes, ecart };
}

const serveur = await servir(path.resolve(site));
const { navigateur, fermer } = await lancer();
try {
  const t = await tailles();
  console.log(`site servi : ${(t.servi / 1024).toFixed(0)} Kio, ${(t.servi_gz / 1024).toFixed(0)} Kio gzip ; ouvert depuis le disque : ${(t.disque / 1024).toFixed(0)} Kio, ${(t.disque_gz / 1024).toFixed(0)} Kio gzip`);
  const premieres = [];
  for (let i = 0; i < RUNS; i++) {
    const debut = Date.now();
    const page = await ouvrir(navigateur, serveur.url + '?' + i);
    await page.click('[data-testid="executer"]');
    await page.waitForFunction(() => /^Exécuté/.test(document.getElementById('etat').textContent), { timeout: 60000, polling: 10 });
    premieres.push(Date.now() - debut);
    await page.close();
  }
  console.log(`ouverture puis premier run (exemple) : médiane ${mediane(premieres)} ms sur ${RUNS} (${premieres.join(', ')})`);
  for (const n of (await readdir(charges)).sort()) {
    const dossier = path.join(charges, n);
    if (!(await stat(dossier)).isDirectory()) continue;
    const page = await charger(navigateur, serveur.url, dossier);
    const mesures = [];
    for (let i = 0; i < RUNS; i++) mesures.push(await un_run(page));
    await page.close();
    const m = (k) => mediane(mesures.map((x) => x[k]));
    console.log(`${n} : premiers résultats ${m('premiers')} ms, étapes ${m('etapes')} ms, plus long écart entre images ${Math.round(m('ecart'))} ms (médianes sur ${RUNS} ; écarts ${mesures.map((x) => Math.round(x.ecart)).join(', ')})`);
  }
} finally {
  await fermer();
  await serveur.fermer();
}
