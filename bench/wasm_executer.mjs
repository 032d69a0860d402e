// Times the web module in-process under Node.js on one workload folder
// (donnees.vorn, commandes.vorn): the module's loading once, then `runs`
// calls of executer on the texts, each checked against the native run's
// output file, standard error and status when given (natif.vorn,
// natif.stderr, natif.statut). Prints "chargement SECONDS" then one
// "execution SECONDS" line per run.
// Usage: node wasm_executer.mjs MODULE.mjs FOLDER RUNS
import fs from 'node:fs';
import path from 'node:path';

const [cheminModule, dossier, runs] = process.argv.slice(2);
const lire = (nom) => fs.readFileSync(path.join(dossier, nom), 'utf8');
const donnees = lire('donnees.vorn');
const commandes = lire('commandes.vorn');

let debut = process.hrtime.bigint();
const { default: chargerAlgrel } = await import(path.resolve(cheminModule));
const algrel = await chargerAlgrel();
console.log(`chargement ${Number(process.hrtime.bigint() - debut) / 1e9}`);

for (let i = 0; i < Number(runs); i++) {
  debut = process.hrtime.bigint();
  const r = algrel.executer({ donnees, commandes });
  console.log(`execution ${Number(process.hrtime.bigint() - debut) / 1e9}`);
  if (fs.existsSync(path.join(dossier, 'natif.statut')) &&
      (r.sortie !== lire('natif.vorn') || r.sortie_erreurs !== lire('natif.stderr') ||
       String(r.statut) !== lire('natif.statut').trim())) {
    console.error(`the module's run differs from the native one in ${dossier}`);
    process.exit(1);
  }
}
