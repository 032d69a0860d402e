// Builds the site into a folder of static files: the page's bundle, the
// engine's worker (a module worker for pages served over http, and a
// self-contained copy for pages opened from disk), the exercise sets and the
// static files. Usage: node construire.mjs DOSSIER_DU_MODULE DOSSIER_DU_SITE
import * as esbuild from 'esbuild';
import { readFile, writeFile, readdir, mkdir, copyFile, rm, stat } from 'node:fs/promises';
import { existsSync } from 'node:fs';
import path from 'node:path';
import { fileURLToPath } from 'node:url';

const web = path.resolve(path.dirname(fileURLToPath(import.meta.url)), '..');
const [dossier_module, dossier_site] = process.argv.slice(2).map((p) => path.resolve(p));
if (!dossier_module || !dossier_site) {
  console.error('usage : node construire.mjs DOSSIER_DU_MODULE DOSSIER_DU_SITE');
  process.exit(2);
}

// The module's two forms: the one that fetches its .wasm beside it, and the
// single file that holds it (for pages opened from disk).
const module_servi = path.join(dossier_module, 'algrel.mjs');
const candidats_autonomes = ['algrel-autonome.mjs'];
const module_autonome = candidats_autonomes.map((n) => path.join(dossier_module, n)).find((p) => existsSync(p));
if (!existsSync(module_servi) || !module_autonome) {
  console.error(`construire.mjs : module introuvable dans ${dossier_module} (algrel.mjs et sa variante en un seul fichier)`);
  process.exit(1);
}

// The exercise sets: each folder of exercices/ read into one script, so that
// a page opened from disk has them without fetching anything.
async function lire_series() {
  const racine = path.join(web, 'exercices');
  const series = [];
  for (const id of (await readdir(racine)).sort()) {
    const dossier = path.join(racine, id);
    if (!(await stat(dossier)).isDirectory()) continue;
    const fichiers = {};
    const parcourir = async (d, prefixe) => {
      for (const n of await readdir(d)) {
        const p = path.join(d, n);
        if ((await stat(p)).isDirectory()) await parcourir(p, prefixe + n + '/');
        else if (/\.(txt|vorn)$/.test(n)) fichiers[prefixe + n] = await readFile(p, 'utf8');
      }
    };
    await parcourir(dossier, '');
    series.push({ id, fichiers });
  }
  return series;
}

const communs = { bundle: true, minify: true, legalComments: 'none', target: ['chrome100', 'firefox100', 'safari15'], logLevel: 'warning' };

await rm(dossier_site, { recursive: true, force: true });
await mkdir(dossier_site, { recursive: true });

await esbuild.build({ ...communs, entryPoints: [path.join(web, 'src/principal.js')], outfile: path.join(dossier_site, 'page.js'), format: 'iife' });

// Served over http: a module worker that imports the module beside it.
await esbuild.build({
  ...communs, entryPoints: [path.join(web, 'src/travailleur.js')], outfile: path.join(dossier_site, 'travailleur.mjs'), format: 'esm',
  plugins: [{ name: 'module-servi', setup(b) { b.onResolve({ filter: /^algrel-module$/ }, () => ({ path: './algrel.mjs', external: true })); } }],
});

// Opened from disk: the same worker with the single-file module inside, kept
// as a text from which the page makes a worker (or, refused one, runs it).
const local = await esbuild.build({
  ...communs, entryPoints: [path.join(web, 'src/travailleur.js')], write: false, format: 'iife', globalName: 'AlgrelTravailleur',
  alias: { 'algrel-module': module_autonome },
  // The single-file module finds nothing by its own address.
  define: { 'import.meta.url': '"file:///algrel.mjs"' },
});
await writeFile(path.join(dossier_site, 'travailleur-local.js'), `window.ALGREL_SOURCE_TRAVAILLEUR=${JSON.stringify(local.outputFiles[0].text)};\n`);

await writeFile(path.join(dossier_site, 'exercices.js'), `window.ALGREL_EXERCICES=${JSON.stringify(await lire_series())};\n`);
for (const n of ['index.html', 'style.css']) await copyFile(path.join(web, n), path.join(dossier_site, n));
await copyFile(module_servi, path.join(dossier_site, 'algrel.mjs'));
await copyFile(path.join(dossier_module, 'algrel.wasm'), path.join(dossier_site, 'algrel.wasm'));
console.log(`site construit dans ${dossier_site}`);
