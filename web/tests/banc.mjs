// What the browser tests share: a static server on the loopback, a fresh
// headless Chromium, the page opened and ready, screenshots, and a watch on
// the console (any error there fails the test).
import http from 'node:http';
import { readFile, mkdtemp, rm, mkdir } from 'node:fs/promises';
import { tmpdir } from 'node:os';
import path from 'node:path';
import { pathToFileURL } from 'node:url';
import puppeteer from 'puppeteer-core';

export const SITE = path.resolve(process.env.ALGREL_SITE || 'build-web/site');
export const CAPTURES = path.resolve(process.env.ALGREL_CAPTURES || 'build-web/captures');
const TYPES = { '.html': 'text/html', '.js': 'text/javascript', '.mjs': 'text/javascript', '.css': 'text/css', '.wasm': 'application/wasm', '.json': 'application/json' };

// Serves the site's folder on 127.0.0.1 at a free port; answers {url, fermer}.
export async function servir(dossier = SITE) {
  const serveur = http.createServer(async (req, res) => {
    try {
      const chemin = decodeURIComponent(new URL(req.url, 'http://x').pathname);
      const fichier = path.join(dossier, chemin === '/' ? 'index.html' : chemin);
      if (!fichier.startsWith(dossier)) throw new Error('hors du site');
      const corps = await readFile(fichier);
      res.writeHead(200, { 'content-type': TYPES[path.extname(fichier)] || 'application/octet-stream' });
      res.end(corps);
    } catch {
      res.writeHead(404);
      res.end();
    }
  });
  await new Promise((r) => serveur.listen(0, '127.0.0.1', r));
  return { url: `http://127.0.0.1:${serveur.address().port}/`, fermer: () => new Promise((r) => serveur.close(r)) };
}

// The address of the site opened from disk.
export function adresse_disque() {
  return pathToFileURL(path.join(SITE, 'index.html')).href;
}

// Launches Chromium with a profile of its own; answers {navigateur, fermer}.
export async function lancer() {
  const profil = await mkdtemp(path.join(tmpdir(), 'algrel-chromium-'));
  const navigateur = await puppeteer.launch({
    executablePath: process.env.CHROMIUM || '/usr/bin/chromium',
    headless: true,
    args: ['--headless', '--no-sandbox', '--disable-gpu', '--disable-quic', '--no-first-run', '--disable-background-networking',
      '--disable-component-update', '--disable-sync', `--user-data-dir=${profil}`],
    protocolTimeout: 120000,
  });
  return { navigateur, fermer: async () => { await navigateur.close(); await rm(profil, { recursive: true, force: true }); } };
}

// Opens the page at `url` in a new tab of `navigateur`, at the given size,
// and waits until the engine is ready. Console errors and page errors are
// gathered in `page.erreurs_console`.
export async function ouvrir(navigateur, url, { largeur = 1366, hauteur = 768 } = {}) {
  const page = await navigateur.newPage();
  page.erreurs_console = [];
  page.on('console', (m) => { if (m.type() === 'error') page.erreurs_console.push(m.text()); });
  page.on('pageerror', (e) => page.erreurs_console.push(String(e)));
  await page.setViewport({ width: largeur, height: hauteur });
  await page.goto(url, { waitUntil: 'load' });
  await page.waitForSelector('body[data-pret="oui"]', { timeout: 60000 });
  return page;
}

// Writes a screenshot to the captures folder.
export async function capturer(page, nom) {
  await mkdir(CAPTURES, { recursive: true });
  await page.screenshot({ path: path.join(CAPTURES, nom + '.png') });
}

// Types a text in one of the two editors, line by line, closing any
// completion list before each line end so that Enter breaks the line.
export async function taper(page, fichier, texte) {
  await page.click(`#onglet-${fichier}`);
  await page.click(`[data-testid="editeur-${fichier}"] .cm-content`);
  await page.keyboard.down('Control');
  await page.keyboard.press('a');
  await page.keyboard.up('Control');
  await page.keyboard.press('Backspace');
  const lignes = texte.split('\n');
  for (let i = 0; i < lignes.length; i++) {
    await page.keyboard.type(lignes[i]);
    if (i < lignes.length - 1) {
      await page.keyboard.press('Escape');
      await page.keyboard.press('Enter');
    }
  }
  await page.keyboard.press('Escape');
}

// The text of an editor as the page holds it.
export async function texte_editeur(page, fichier) {
  return page.$eval(`[data-testid="editeur-${fichier}"] .cm-content`, (e) => [...e.querySelectorAll('.cm-line')].map((l) => l.textContent).join('\n'));
}

// Runs the files with Ctrl-Enter and waits until the steps are shown.
export async function executer(page, { attendre_etapes = true, delai = 60000 } = {}) {
  const avant = await page.$eval('#etat', (e) => e.textContent);
  await page.keyboard.down('Control');
  await page.keyboard.press('Enter');
  await page.keyboard.up('Control');
  await page.waitForFunction((a, etapes) => {
    const t = document.getElementById('etat').textContent;
    return t !== a && /^Exécuté|^Échec/.test(t) && (!etapes || /étapes/.test(t) || /^Échec/.test(t));
  }, { timeout: delai }, avant, attendre_etapes);
}

// Fails with a message when a condition is false.
export function verifier(condition, message) {
  if (!condition) throw new Error(message);
}

// Fails when two values differ, showing both.
export function egal(obtenu, attendu, message) {
  if (obtenu !== attendu) throw new Error(`${message}\n  attendu : ${JSON.stringify(attendu)}\n  obtenu  : ${JSON.stringify(obtenu)}`);
}

// Runs one test: a fresh browser, the site served; the test receives
// {navigateur, url, disque}. Ends after `limite` ms at the latest.
export async function scenario(nom, corps, limite = 180000) {
  const serveur = await servir();
  const { navigateur, fermer } = await lancer();
  let minuterie;
  try {
    await Promise.race([
      corps({ navigateur, url: serveur.url, disque: adresse_disque() }),
      new Promise((_, rejeter) => { minuterie = setTimeout(() => rejeter(new Error(`${nom} : plus de ${limite / 1000} s`)), limite); }),
    ]);
    console.log(`ok ${nom}`);
  } catch (e) {
    console.error(`ÉCHEC ${nom} : ${e.stack || e}`);
    process.exitCode = 1;
  } finally {
    clearTimeout(minuterie);
    await fermer();
    await serveur.fermer();
  }
}

// Fails when the page logged an error to its console.
export function console_propre(page) {
  egal(page.erreurs_console.join('\n'), '', 'erreurs dans la console');
}
