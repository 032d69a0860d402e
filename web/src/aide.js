// The help panel: the language in brief, with examples that load into the editor.
import { el } from './dom.js';

const EXEMPLES = [
  {
    titre: 'Sélection et projection',
    donnees: '@relation EMP: personne,ville,age\n@data EMP: alice,lyon,30\n@data EMP: bob,paris,25\n@data EMP: carl,lyon,41\n',
    commandes: '@let LYONNAIS: EMP WHERE ville = "lyon"\n@let NOMS: LYONNAIS PROJECT personne\n@print NOMS:\n',
  },
  {
    titre: 'Jointure naturelle et produit',
    donnees: '@relation EMP: personne,ville\n@data EMP: alice,lyon\n@data EMP: bob,paris\n@relation VILLES: ville,pays\n@data VILLES: lyon,fr\n@data VILLES: rome,it\n',
    commandes: '@let J: EMP JOIN VILLES\n@print J:\n@let P: EMP JOIN (VILLES RENAME ville AS cite)\n@print P:\n',
  },
  {
    titre: 'Union, différence, renommage',
    donnees: '@relation A: x\n@data A: 1\n@data A: 2\n@relation B: y\n@data B: 2\n@data B: 3\n',
    commandes: '@let B2: B RENAME y AS x\n@let TOUS: A UNION B2\n@let SEULS_A: A MINUS B2\n@print TOUS:\n@print SEULS_A:\n',
  },
];

const INSTRUCTIONS = [
  ['@relation R: a,b,c', 'déclare R et ses attributs (1 à 8)'],
  ['@data R: 1,x,y', 'ajoute une ligne à R ; une ligne déjà présente est retirée'],
  ['@let S: expression', 'évalue l\'expression dans une nouvelle relation S'],
  ['@print R:', 'écrit R dans le fichier de sortie'],
];
const OPERATEURS = [
  ['R WHERE a = "v"', 'σ : les lignes dont a vaut v'],
  ['R WHERE a = b', 'σ : les lignes où a et b sont égaux'],
  ['R PROJECT a,c', 'π : les attributs a et c, dans cet ordre'],
  ['R JOIN S', '⋈ : jointure naturelle ; sans attribut commun, produit cartésien'],
  ['R RENAME a AS b', 'ρ : a devient b'],
  ['R UNION S', '∪ : mêmes attributs dans le même ordre'],
  ['R MINUS S', '− : les lignes de R absentes de S'],
];
const MESSAGES = [
  ['erreur de syntaxe', 'la lecture du fichier s\'arrête ; l\'exécution continue avec le fichier suivant'],
  ['[203] la relation n\'existe pas', 'un nom de relation inconnu'],
  ['[204] champ inexistant', 'un attribut que la relation n\'a pas'],
  ['autres erreurs numérotées', 'nom déjà pris, schémas incompatibles, limite dépassée : l\'exécution s\'arrête'],
];

// A two-column table of code and meaning.
function table(lignes) {
  return el('table', { class: 'aide-table' }, el('tbody', {}, lignes.map(([c, t]) => el('tr', {}, el('td', {}, el('code', { texte: c })), el('td', { texte: t })))));
}

// Fills the help panel; an example's button loads it into the editors.
export function installer_aide(volet, page) {
  volet.append(
    el('h2', { texte: 'Aide' }),
    el('p', { texte: 'Deux fichiers : les données sont lues d\'abord, puis les commandes. Les mots sont séparés par des blancs ; il n\'y a pas de commentaires.' }),
    el('h3', { texte: 'Instructions' }), table(INSTRUCTIONS),
    el('p', { texte: '@relation, @data et @let sont suivis d\'une espace ; @print non.' }),
    el('h3', { texte: 'Opérateurs' }), table(OPERATEURS),
    el('p', { texte: 'Tous ont la même priorité et se groupent à gauche : R JOIN S UNION T est (R JOIN S) UNION T. L\'opérande de droite de JOIN, UNION et MINUS est un nom ou une expression entre parenthèses.' }),
    el('h3', { texte: 'Limites' }),
    el('p', { texte: 'Un nom de relation : 20 caractères au plus ; une valeur ou un attribut : 19 ; une liste : 180 ; 1 à 8 attributs. Les valeurs sont des textes comparés exactement : 030 n\'est pas 30.' }),
    el('h3', { texte: 'Messages' }), table(MESSAGES),
    el('h3', { texte: 'Exemples' }),
    el('ul', { class: 'exemples' }, EXEMPLES.map((x) => el('li', {}, el('button', {
      texte: x.titre,
      onclick: () => { page.charger_fichiers(x); page.choisir_fichier('commandes'); page.dire(`Exemple « ${x.titre} » chargé.`); },
    })))),
    el('p', { class: 'note', texte: 'Raccourcis : Ctrl+Entrée exécute ; Ctrl+Espace propose les noms ; Échap ferme la liste ; dans l\'éditeur, Tab indente : Échap puis Tab en sort.' }),
  );
}
