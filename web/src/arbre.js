// The operator tree of an @let statement, drawn in SVG: the statement's
// expression read again from its text, each operation matched with the
// relation the run made for it (its temporary, or the statement's name).
import { el } from './dom.js';

const SVG = 'http://www.w3.org/2000/svg';
const LARGEUR = 210;
const HAUTEUR = 104;
const ECART_X = 20;
const ECART_Y = 46;

// Cuts an expression's text into words, lists, brackets and signs.
function decouper(texte) {
  return texte.match(/[A-Za-z0-9_]+(?:,[A-Za-z0-9_]+)*|[()"=<>:]|[^\sA-Za-z0-9_()"=<>:]+/g) || [];
}

// Reads an @let statement's text into {nom, arbre}; the tree's nodes are
// {relation} for a named relation or {op, parametres, enfants} for an
// operation. All operators have the same precedence and group to the left;
// a right operand is a name or a bracketed expression. Answers null when the
// text is not a complete statement.
export function lire_let(texte) {
  const m = /^@let\s+([A-Za-z0-9_]+)\s*:(.*)$/s.exec(texte.trim());
  if (!m) return null;
  const jetons = decouper(m[2]);
  let i = 0;
  const voir = () => jetons[i];
  const prendre = (attendu) => {
    const j = jetons[i];
    if (attendu !== undefined && j !== attendu) throw new Error('attendu ' + attendu);
    if (j === undefined) throw new Error('fin du texte');
    i += 1;
    return j;
  };
  const operande = () => {
    if (voir() === '(') { prendre('('); const e = expression(); prendre(')'); return e; }
    return { relation: prendre() };
  };
  const expression = () => {
    let gauche = operande();
    for (;;) {
      const op = voir();
      if (op === 'WHERE') {
        prendre();
        const a = prendre();
        const signe = prendre();
        let b;
        let constante = false;
        if (voir() === '"') { prendre('"'); b = voir() === '"' ? '' : prendre(); prendre('"'); constante = true; } else b = prendre();
        gauche = { op, parametres: { a, signe, b, constante }, enfants: [gauche] };
      } else if (op === 'PROJECT') {
        prendre();
        gauche = { op, parametres: { liste: prendre() }, enfants: [gauche] };
      } else if (op === 'RENAME') {
        prendre();
        const a = prendre();
        prendre('AS');
        gauche = { op, parametres: { a, b: prendre() }, enfants: [gauche] };
      } else if (op === 'JOIN' || op === 'UNION' || op === 'MINUS') {
        prendre();
        gauche = { op, parametres: {}, enfants: [gauche, operande()] };
      } else return gauche;
    }
  };
  try {
    const arbre = expression();
    if (i !== jetons.length || arbre.relation !== undefined) return null;
    return { nom: m[1], arbre };
  } catch {
    return null;
  }
}

// The operations of a tree in the order the run evaluates them (operands first).
function operations_dans_l_ordre(noeud, liste = []) {
  if (noeud.op) {
    for (const e of noeud.enfants) operations_dans_l_ordre(e, liste);
    liste.push(noeud);
  }
  return liste;
}

// Gives each operation of the statement the relation the run made for it:
// nested ones take the temporaries in their order of creation, the top one
// the statement's name; a join also gets its product ("#" and its name).
export function relier(lecture, relations) {
  const par_nom = new Map(relations.map((r) => [r.nom, r]));
  const temporaires = relations.filter((r) => !r.produit && r.nom.startsWith('#')).map((r) => r.nom);
  const ops = operations_dans_l_ordre(lecture.arbre);
  ops.forEach((op, k) => {
    op.nom = k === ops.length - 1 ? lecture.nom : temporaires[k];
    op.resultat = op.nom !== undefined ? par_nom.get(op.nom) : undefined;
    if (op.op === 'JOIN' && op.nom !== undefined) op.produit = par_nom.get('#' + op.nom);
  });
}

// The operation's sign as written in the algebra.
export function libelle(noeud) {
  const p = noeud.parametres;
  switch (noeud.op) {
    case 'WHERE': return `σ ${p.a} ${p.signe} ${p.constante ? `"${p.b}"` : p.b}`;
    case 'PROJECT': return `π ${p.liste}`;
    case 'RENAME': return `ρ ${p.a}→${p.b}`;
    case 'JOIN': return '⋈';
    case 'UNION': return '∪';
    case 'MINUS': return '−';
    default: return noeud.op;
  }
}

// Places the nodes: leaves side by side from the left, each operation above
// the middle of its operands.
function placer(noeud, profondeur, suivant) {
  noeud.y = profondeur * (HAUTEUR + ECART_Y);
  if (!noeud.op) {
    noeud.x = suivant.x;
    suivant.x += LARGEUR + ECART_X;
  } else {
    for (const e of noeud.enfants) placer(e, profondeur + 1, suivant);
    noeud.x = noeud.enfants.reduce((s, e) => s + e.x, 0) / noeud.enfants.length;
  }
  return noeud;
}

// Makes an SVG element with attributes.
function svg(nom, attributs = {}, texte) {
  const e = document.createElementNS(SVG, nom);
  for (const [c, v] of Object.entries(attributs)) e.setAttribute(c, String(v));
  if (texte !== undefined) e.textContent = texte;
  return e;
}

// Shortens a text to fit a node's width.
function couper(texte, n = 26) {
  return texte.length > n ? texte.slice(0, n - 1) + '…' : texte;
}

// The lines a node shows: its sign, its name, its attributes, its counts.
function lignes_du_noeud(noeud, held) {
  if (!noeud.op) {
    const r = held(noeud.relation);
    return [noeud.relation, r ? couper(r.attributs.join(', ')) : '', r ? `${r.t_act} ligne(s)` : ''];
  }
  const r = noeud.resultat;
  const lignes = [libelle(noeud), noeud.nom ?? '(non évaluée)'];
  if (r) {
    lignes.push(couper(r.attributs.join(', ')));
    lignes.push(`${r.t_act} ligne(s)`);
    if (noeud.produit) lignes.push(`paires : ${noeud.produit.tupl - 1}, retenues : ${noeud.produit.t_act}`);
  }
  return lignes;
}

// Draws the tree of one statement; `held(nom)` answers a named relation as
// the run last saw it, `choisir(relation, titre)` shows a node's rows.
export function dessiner_arbre(lecture, held, choisir) {
  const racine = placer(lecture.arbre, 0, { x: 0 });
  const noeuds = [];
  const parcourir = (n) => { noeuds.push(n); (n.enfants || []).forEach(parcourir); };
  parcourir(racine);
  const largeur = Math.max(...noeuds.map((n) => n.x)) + LARGEUR;
  const hauteur = Math.max(...noeuds.map((n) => n.y)) + HAUTEUR;
  const dessin = svg('svg', { viewBox: `-2 -2 ${largeur + 4} ${hauteur + 4}`, width: largeur + 4, height: hauteur + 4, role: 'group', 'aria-label': `Arbre de ${lecture.nom}` });
  for (const n of noeuds) {
    for (const e of n.enfants || []) {
      dessin.append(svg('line', { x1: n.x + LARGEUR / 2, y1: n.y + HAUTEUR, x2: e.x + LARGEUR / 2, y2: e.y, class: 'arete' }));
    }
  }
  for (const n of noeuds) {
    const relation = n.op ? n.resultat : held(n.relation);
    const g = svg('g', { class: n.op ? 'noeud operation' : 'noeud feuille', transform: `translate(${n.x},${n.y})`, tabindex: relation ? 0 : -1, role: 'button', 'data-nom': n.op ? (n.nom ?? '') : n.relation });
    g.append(svg('rect', { width: LARGEUR, height: HAUTEUR, rx: 6 }));
    lignes_du_noeud(n, held).forEach((t, k) => {
      g.append(svg('text', { x: LARGEUR / 2, y: 20 + k * 19, class: k === 0 ? 'titre' : '' }, t));
    });
    if (relation) {
      const titre = n.op ? `${libelle(n)} — ${n.nom}` : n.relation;
      g.setAttribute('aria-label', `${titre}, ${relation.t_act} ligne(s)`);
      g.addEventListener('click', () => choisir(relation, titre));
      g.addEventListener('keydown', (ev) => { if (ev.key === 'Enter' || ev.key === ' ') { ev.preventDefault(); choisir(relation, titre); } });
    }
    dessin.append(g);
  }
  return el('figure', { class: 'arbre-let' }, el('figcaption', { texte: lecture.texte ?? `@let ${lecture.nom}` }), dessin);
}
