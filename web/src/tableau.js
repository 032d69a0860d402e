// A relation's rows as a table: the first 20 at once, and on demand all of
// them in a scrolling box that renders only the rows on screen, so that a
// table of a million rows costs no more to show than one of fifty.
import { el } from './dom.js';

export const LIGNES_VISIBLES = 20;
const HAUTEUR_LIGNE = 24; // px, fixed by the stylesheet (.table-virtuelle td)

// The table's heading row.
function entete(attributs) {
  return el('thead', {}, el('tr', {}, attributs.map((a) => el('th', { scope: 'col', texte: a }))));
}

// One row of cells.
function ligne(valeurs) {
  return el('tr', {}, valeurs.map((v) => el('td', { texte: v })));
}

// The table of a relation {nom, attributs, lignes, t_act}: its first rows
// and a button that shows the rest. `lignes` may hold fewer rows than
// `t_act` when the trace was limited; the table then says so.
export function tableau_relation(rel) {
  const lignes = rel.lignes || [];
  const boite = el('div', { class: 'tableau', 'data-relation': rel.nom });
  const table = el('table', {}, entete(rel.attributs), el('tbody', {}, lignes.slice(0, LIGNES_VISIBLES).map(ligne)));
  boite.append(table);
  const total = typeof rel.t_act === 'number' ? rel.t_act : lignes.length;
  if (lignes.length > LIGNES_VISIBLES) {
    const bouton = el('button', {
      class: 'voir-tout',
      texte: `Voir les ${lignes.length.toLocaleString('fr-FR')} lignes`,
      onclick: () => { boite.replaceChildren(table_virtuelle(rel.attributs, lignes)); ajouter_note(boite, lignes.length, total); },
    });
    boite.append(el('p', { class: 'note', texte: `… et ${(lignes.length - LIGNES_VISIBLES).toLocaleString('fr-FR')} lignes de plus ` }, bouton));
  } else {
    ajouter_note(boite, lignes.length, total);
  }
  return boite;
}

// Says when the trace held fewer rows than the relation has.
function ajouter_note(boite, montrees, total) {
  if (total > montrees) {
    boite.append(el('p', { class: 'note', texte: `Seules les ${montrees.toLocaleString('fr-FR')} premières lignes sur ${total.toLocaleString('fr-FR')} ont été relevées.` }));
  }
}

// A scrolling table that keeps in the document only the rows in view.
export function table_virtuelle(attributs, lignes) {
  const boite = el('div', { class: 'table-virtuelle', tabindex: '0', role: 'region', 'aria-label': `${lignes.length} lignes` });
  const corps = el('tbody');
  const haut = el('tr', { class: 'cale' });
  const bas = el('tr', { class: 'cale' });
  const table = el('table', {}, entete(attributs), corps);
  boite.append(table);
  let premier = -1;
  const rendre = () => {
    const debut = Math.max(0, Math.floor(boite.scrollTop / HAUTEUR_LIGNE) - 10);
    if (debut === premier) return;
    premier = debut;
    const fin = Math.min(lignes.length, debut + Math.ceil(boite.clientHeight / HAUTEUR_LIGNE) + 30);
    haut.style.height = `${debut * HAUTEUR_LIGNE}px`;
    bas.style.height = `${(lignes.length - fin) * HAUTEUR_LIGNE}px`;
    corps.replaceChildren(haut, ...lignes.slice(debut, fin).map(ligne), bas);
  };
  boite.addEventListener('scroll', () => requestAnimationFrame(rendre), { passive: true });
  requestAnimationFrame(rendre);
  rendre();
  return boite;
}
