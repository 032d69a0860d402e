// The module's functions against the native programs, on the end-to-end
// cases of algrel and of the companions: executer against algrel (output
// file, standard output with its ADRESSE column masked, standard error,
// status), tracer against algrel-trace --format json, corriger against
// algrel-corriger --format json (and the counter-example it writes),
// traduire against algrel-sql in each dialect.
//
// Usage: node comparer_module.mjs MODULE.mjs TESTS_DIR ALGREL TRACE CORRIGER SQL
// Cases whose arguments are a matter of the command line alone (usage
// errors, --help, --sorties, missing files or folders) have no counterpart
// on texts and are counted as skipped.
import assert from 'node:assert/strict';
import { spawnSync } from 'node:child_process';
import fs from 'node:fs';
import os from 'node:os';
import path from 'node:path';

const [cheminModule, tests, algrel, trace, corriger, sql] =
  process.argv.slice(2).map((a) => path.resolve(a));
const { default: chargerAlgrel } = await import(cheminModule);
const module = await chargerAlgrel();

let comparés = 0;
const sautés = [];
const échecs = [];

// The same masking of the summary's ADRESSE column as the end-to-end cases.
function masquer(sortie) {
  const lignes = sortie.split('\n');
  const debut = lignes.findIndex((l) => l.startsWith('\t NOM\t'));
  if (debut < 0) return sortie;
  for (let i = debut; i < lignes.length; i++)
    lignes[i] = lignes[i].replace(/^(.{20}) +[0-9]{1,9}(     [1-8] *[0-9]+ *[0-9]+)$/, '$1@ADRESSE@@$2');
  return lignes.join('\n');
}

// Runs a native program in `dossier`; answers its stdout, stderr, status.
function lancer(programme, args, dossier) {
  const r = spawnSync(programme, args, { cwd: dossier, encoding: 'utf8', maxBuffer: 1 << 30 });
  return { stdout: r.stdout, stderr: r.stderr, statut: r.status };
}

function verifier(nom, essai) {
  try {
    essai();
    comparés++;
  } catch (e) {
    échecs.push(`${nom}: ${e.message.slice(0, 2000)}`);
  }
}

function lire(dossier, nom) {
  const chemin = path.join(dossier, nom);
  return fs.existsSync(chemin) ? fs.readFileSync(chemin, 'utf8') : undefined;
}

// A work folder holding the texts under the names the native programs read.
function preparer(textes) {
  const dossier = fs.mkdtempSync(path.join(os.tmpdir(), 'algrel-web-'));
  for (const [nom, texte] of Object.entries(textes))
    if (texte !== undefined) fs.writeFileSync(path.join(dossier, nom), texte);
  return dossier;
}

// The texts of a case folder, after its preparer.sh (run in a copy) when
// it has one.
function textes_cas(cas, noms) {
  let dossier = cas;
  if (fs.existsSync(path.join(cas, 'preparer.sh'))) {
    dossier = fs.mkdtempSync(path.join(os.tmpdir(), 'algrel-web-cas-'));
    fs.cpSync(cas, dossier, { recursive: true });
    const r = spawnSync('bash', ['preparer.sh'], { cwd: dossier });
    if (r.status !== 0) throw new Error(`preparer.sh failed in ${cas}`);
  }
  const textes = noms.map((nom) => {
    const chemin = path.join(dossier, nom);
    return fs.existsSync(chemin) && fs.statSync(chemin).isFile() ? fs.readFileSync(chemin, 'utf8') : null;
  });
  if (dossier !== cas) fs.rmSync(dossier, { recursive: true, force: true });
  return textes;
}

// The algrel cases run on donnees.vorn and commandes.vorn alone, readable.
function programmes_algrel() {
  const racine = path.join(tests, 'bout_en_bout', 'cas');
  const liste = [];
  for (const nom of fs.readdirSync(racine).sort()) {
    const cas = path.join(racine, nom);
    if (fs.existsSync(path.join(cas, 'arguments'))) {
      sautés.push(`algrel ${nom} (its own command line)`);
      continue;
    }
    const [donnees, commandes] = textes_cas(cas, ['donnees.vorn', 'commandes.vorn']);
    if (commandes === null || !fs.existsSync(path.join(cas, 'attendu.statut'))) {
      sautés.push(`algrel ${nom} (a file that is not a readable text)`);
      continue;
    }
    liste.push({ nom, donnees: donnees ?? undefined, commandes });
  }
  return liste;
}

function comparer_executer(p) {
  verifier(`executer ${p.nom}`, () => {
    const dossier = preparer({ 'donnees.vorn': p.donnees, 'commandes.vorn': p.commandes });
    const args = p.donnees === undefined ? ['commandes.vorn', 'sortie.vorn']
                                         : ['donnees.vorn', 'commandes.vorn', 'sortie.vorn'];
    const n = lancer(algrel, args, dossier);
    const sortie = lire(dossier, 'sortie.vorn');
    fs.rmSync(dossier, { recursive: true });
    const m = module.executer({ donnees: p.donnees, commandes: p.commandes });
    assert.equal(m.statut, n.statut, 'status');
    assert.equal(m.sortie_erreurs, n.stderr, 'standard error');
    assert.equal(masquer(m.sortie_standard), masquer(n.stdout), 'standard output');
    assert.equal(m.sortie, sortie === undefined ? null : sortie, 'output file');
  });
}

function comparer_tracer(p) {
  verifier(`tracer ${p.nom}`, () => {
    const dossier = preparer({ 'donnees.vorn': p.donnees, 'commandes.vorn': p.commandes });
    const args = ['--format', 'json', ...(p.donnees === undefined ? [] : ['donnees.vorn']), 'commandes.vorn'];
    const n = lancer(trace, args, dossier);
    fs.rmSync(dossier, { recursive: true });
    assert.deepEqual(module.tracer({ donnees: p.donnees, commandes: p.commandes }), JSON.parse(n.stdout));
  });
}

function comparer_traduire(p) {
  for (const dialecte of ['sqlite', 'postgresql', 'duckdb']) {
    verifier(`traduire ${dialecte} ${p.nom}`, () => {
      const dossier = preparer({ 'donnees.vorn': p.donnees, 'commandes.vorn': p.commandes });
      const args = ['--dialecte', dialecte, ...(p.donnees === undefined ? [] : ['donnees.vorn']), 'commandes.vorn'];
      const n = lancer(sql, args, dossier);
      fs.rmSync(dossier, { recursive: true });
      const m = module.traduire({ donnees: p.donnees, commandes: p.commandes }, dialecte);
      assert.equal(m.statut, n.statut, 'status');
      assert.equal(m.sortie_erreurs, n.stderr, 'standard error');
      assert.equal(m.sql ?? '', n.stdout, 'script');
    });
  }
}

// The companions' own cases: the files their arguments name, when those are
// all there and no option is a matter of the command line alone.
function programmes_outil(outil) {
  const racine = path.join(tests, 'outils', outil, 'cas');
  const liste = [];
  for (const nom of fs.readdirSync(racine).sort()) {
    const cas = path.join(racine, nom);
    const args = (lire(cas, 'arguments') ?? '').split('\n').filter((a) => a !== '');
    const fichiers = [];
    let contre_exemple = false, secondes = 30, dialecte = 'sqlite', refus = null;
    for (let i = 0; i < args.length; i++) {
      const a = args[i];
      if (a === '--format' || a === '--lignes' || a === '--cadre') i++;
      else if (a === '--contre-exemple') { contre_exemple = true; i++; }
      else if (a === '--temps') secondes = Number(args[++i]);
      else if (a === '--dialecte') dialecte = args[++i];
      else if (a.startsWith('-')) refus = a;
      else if (fs.existsSync(path.join(cas, a)) && fs.statSync(path.join(cas, a)).isFile()) fichiers.push(lire(cas, a));
      else refus = a;
    }
    if (refus !== null || fichiers.length === 0 || fs.existsSync(path.join(cas, 'preparer.sh'))) {
      sautés.push(`${outil} ${nom} (command line only: ${refus ?? 'no files'})`);
      continue;
    }
    liste.push({ nom, fichiers, contre_exemple, secondes, dialecte });
  }
  return liste;
}

function comparer_corriger(c) {
  verifier(`corriger ${c.nom}`, () => {
    const avec = c.fichiers.length === 3;
    const [donnees, reference, reponse] = avec ? c.fichiers : [undefined, ...c.fichiers];
    const dossier = preparer({ 'donnees.vorn': donnees, 'reference.vorn': reference, 'reponse.vorn': reponse });
    const args = ['--format', 'json', ...(c.contre_exemple ? ['--contre-exemple', 'ce.vorn', '--temps', String(c.secondes)] : []),
                  ...(avec ? ['donnees.vorn'] : []), 'reference.vorn', 'reponse.vorn'];
    const n = lancer(corriger, args, dossier);
    const ce = lire(dossier, 'ce.vorn');
    fs.rmSync(dossier, { recursive: true });
    const m = module.corriger({ donnees, reference, reponse }, { contre_exemple: c.contre_exemple, secondes: c.secondes });
    if (c.contre_exemple) assert.equal(m.contre_exemple, ce ?? null, 'counter-example');
    // The module has no usage line to add to a message.
    if (n.statut === 2) assert.equal(m.message + '\n', n.stderr.split(/^usage : /m)[0], 'message');
    delete m.contre_exemple;
    delete m.message;
    // A usage error ends algrel-corriger before any document.
    if (n.stdout !== '') assert.deepEqual(m, JSON.parse(n.stdout), 'document');
  });
}

for (const p of programmes_algrel()) {
  comparer_executer(p);
  comparer_tracer(p);
  comparer_traduire(p);
}
for (const c of programmes_outil('trace')) {
  const [donnees, commandes] = c.fichiers.length === 2 ? c.fichiers : [undefined, c.fichiers[0]];
  comparer_tracer({ nom: c.nom, donnees, commandes });
}
for (const c of programmes_outil('sql')) {
  const [donnees, commandes] = c.fichiers.length === 2 ? c.fichiers : [undefined, c.fichiers[0]];
  comparer_traduire({ nom: c.nom, donnees, commandes });
}
for (const c of programmes_outil('corriger')) comparer_corriger(c);

console.log(`${comparés} comparisons, ${échecs.length} failed, ${sautés.length} cases skipped:`);
for (const s of sautés) console.log(`  skipped: ${s}`);
for (const e of échecs) console.log(`FAILED ${e}`);
process.exit(échecs.length ? 1 : 0);
