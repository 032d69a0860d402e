// The page's pure functions, in Node: reading the summary, placing errors in
// their file, reading an @let back into its tree.
import { lire_resume, placer_ligne, problemes_du_run } from '../src/diagnostics.js';
import { lire_let, relier, libelle } from '../src/arbre.js';
import { couper_lignes, alleger_trace } from '../src/lignes.js';
import { egal } from './banc.mjs';

let echecs = 0;
// Runs one group of checks and reports it.
function cas(nom, corps) {
  try { corps(); console.log(`ok ${nom}`); } catch (e) { echecs++; console.error(`ÉCHEC ${nom} : ${e.message}`); }
}

cas('résumé, y compris les comptes collés de plus de 6 chiffres', () => {
  const sortie = '\nVORN - bannière\n\nDictionnaire : 3 relation(s)\n\t NOM\t\t\t  -  ADRESSE - COL - TUPL - T_ACT\n'
    + '                 EMP 945750004     3     5     3\n'
    + '                   T 304080884     4100001 94996\n'
    + 'ABCDEFGHIJKLMNOPQRST  12345678     81000000110000000\n';
  egal(JSON.stringify(lire_resume(sortie)), JSON.stringify([
    { nom: 'EMP', col: 3, tupl: 5, t_act: 3 },
    { nom: 'T', col: 4, tupl: 100001, t_act: 94996 },
    { nom: 'ABCDEFGHIJKLMNOPQRST', col: 8, tupl: 10000001, t_act: 10000000 },
  ]), 'lignes lues');
  egal(lire_resume('\nVORN\n').length, 0, 'sans résumé (erreur)');
});

cas('lignes d\'algrel placées dans leur fichier', () => {
  const f = { donnees: '@relation R: a\n@data R: 1\n', commandes: '@print R:\n@print S:\n' };
  egal(JSON.stringify(placer_ligne(2, f)), '{"fichier":"donnees","ligne":2}', 'ligne des données');
  egal(JSON.stringify(placer_ligne(4, f)), '{"fichier":"commandes","ligne":2}', 'les commandes comptent à la suite');
  egal(JSON.stringify(placer_ligne(2, { donnees: '', commandes: 'x' })), '{"fichier":"commandes","ligne":2}', 'sans données');
  const p = problemes_du_run({ sortie_erreurs: '\nERREUR ligne 4 : [203] la relation n\'existe pas\n' }, f);
  egal(`${p[0].fichier}:${p[0].ligne}:${p[0].message}`, 'commandes:2:[203] la relation n\'existe pas', 'erreur lue sur la sortie d\'erreur');
  // The trace's own fields win when present.
  const q = problemes_du_run({ trace: { instructions: [{ ligne: 3, fichier: 1, ligne_fichier: 1, avertissements: [{ code: 'x', message: 'attention' }] }],
    erreurs: [{ ligne: 4, code: 0, message: 'parse error', fichier: 'donnees.vorn', ligne_fichier: 2, colonne_debut: 3, colonne_fin: 5, explication: 'e', suggestion: null }] } }, f);
  egal(q.map((x) => `${x.gravite}:${x.fichier}:${x.ligne}:${x.colonne_debut}-${x.colonne_fin}:${x.message}:${x.suggestion}`).join('|'),
    'error:donnees:2:3-5:erreur de syntaxe (parse error):|warning:commandes:1:0-0:attention:', 'champs de la trace');
});

cas('@let relu en arbre, opérations reliées aux relations du run', () => {
  const l = lire_let('@let T: (R MINUS S) UNION (S WHERE a = "2") PROJECT a');
  const ops = [];
  const parcourir = (n) => { if (n.op) { n.enfants.forEach(parcourir); ops.push(libelle(n)); } };
  parcourir(l.arbre);
  egal(ops.join(' ; '), '− ; σ a = "2" ; ∪ ; π a', 'ordre d\'évaluation');
  relier(l, [{ nom: '#C', produit: false }, { nom: '#D', produit: false }, { nom: '#E', produit: false }, { nom: 'T', produit: false }]);
  egal(l.arbre.nom, 'T', 'la racine porte le nom de l\'instruction');
  egal(l.arbre.enfants[0].nom, '#E', 'l\'union est le troisième temporaire');
  egal(l.arbre.enfants[0].enfants[0].nom, '#C', 'la différence le premier');
  const j = lire_let('@let J: R JOIN (S RENAME b AS c) WHERE a = b');
  egal(libelle(j.arbre), 'σ a = b', 'sélection par deux attributs, à gauche de tout');
  relier(j, [{ nom: '#B' }, { nom: '##C', produit: true }, { nom: '#C' }, { nom: 'J' }]);
  egal(j.arbre.enfants[0].produit?.nom, '##C', 'le produit de la jointure');
  egal(lire_let('@let S: R'), null, 'une relation seule n\'est pas une opération');
  egal(lire_let('@let S: R WHERE a ='), null, 'texte tronqué');
  egal(lire_let('@let S: (R JOIN T'), null, 'parenthèse non fermée');
});

cas('sortie coupée après ses premières lignes, trace allégée', () => {
  egal(JSON.stringify(couper_lignes('\n\n@relation R:a\n@data R:1', 2)), JSON.stringify({ tete: '\n\n', en_plus: 2 }), 'deux lignes gardées, deux de plus');
  egal(JSON.stringify(couper_lignes('a\nb\n', 2)), JSON.stringify({ tete: 'a\nb\n', en_plus: 0 }), 'texte entier quand rien ne suit');
  egal(JSON.stringify(couper_lignes('a\nb', 5)), JSON.stringify({ tete: 'a\nb', en_plus: 0 }), 'texte plus court');
  const t = alleger_trace({ instructions: [{ relations: [{ lignes: [[1], [2], [3]], t_act: 3 }, { lignes: [] }] }] }, 2);
  egal(JSON.stringify(t.instructions[0].relations.map((r) => r.lignes.length)), '[2,0]', 'au plus 2 lignes par relation');
});

if (echecs) process.exitCode = 1;
