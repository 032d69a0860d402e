// The two editors (données, commandes): the language's colouring, line
// numbers, matching parentheses, completion of names and the marks of errors.
import { EditorView, keymap, lineNumbers, highlightActiveLine, highlightActiveLineGutter, drawSelection } from '@codemirror/view';
import { EditorState, Compartment } from '@codemirror/state';
import { StreamLanguage, HighlightStyle, syntaxHighlighting, bracketMatching, indentOnInput } from '@codemirror/language';
import { defaultKeymap, history, historyKeymap, indentWithTab } from '@codemirror/commands';
import { autocompletion, completionKeymap, closeBrackets } from '@codemirror/autocomplete';
import { lintGutter, setDiagnostics } from '@codemirror/lint';
import { tags } from '@lezer/highlight';

const MOTS_CLES = new Set(['@relation', '@data', '@let', '@print']);
const OPERATEURS = new Set(['WHERE', 'PROJECT', 'JOIN', 'RENAME', 'AS', 'UNION', 'MINUS']);

// The language's tokens as the colouring sees them: keywords, operators,
// constants between double quotes, lists (words joined by commas) and names.
const vorn = StreamLanguage.define({
  name: 'vorn',
  startState: () => ({ guillemet: false }),
  token(flux, etat) {
    if (flux.eatSpace()) return null;
    if (etat.guillemet) {
      if (flux.match(/^[^"\s]+/)) return 'string';
      if (flux.eat('"')) { etat.guillemet = false; return 'string'; }
      flux.next();
      return null;
    }
    if (flux.eat('"')) { etat.guillemet = true; return 'string'; }
    if (flux.match(/^@[a-z]+/)) return MOTS_CLES.has(flux.current()) ? 'keyword' : 'invalid';
    if (flux.match(/^[A-Za-z0-9_]+(,[A-Za-z0-9_]+)+/)) return 'list';
    if (flux.match(/^[A-Za-z0-9_]+/)) {
      const mot = flux.current();
      if (OPERATEURS.has(mot)) return 'operator';
      return /^[0-9]+$/.test(mot) ? 'number' : 'variableName';
    }
    if (flux.match(/^[=<>]/)) return 'compareOperator';
    if (flux.match(/^[():]/)) return 'punctuation';
    flux.next();
    return 'invalid';
  },
  tokenTable: { list: tags.list, compareOperator: tags.compareOperator },
});

const couleurs = HighlightStyle.define([
  { tag: tags.keyword, class: 'cm-vorn-mot-cle' },
  { tag: tags.operator, class: 'cm-vorn-operateur' },
  { tag: tags.compareOperator, class: 'cm-vorn-operateur' },
  { tag: tags.string, class: 'cm-vorn-constante' },
  { tag: tags.number, class: 'cm-vorn-constante' },
  { tag: tags.list, class: 'cm-vorn-liste' },
  { tag: tags.variableName, class: 'cm-vorn-nom' },
  { tag: tags.invalid, class: 'cm-vorn-invalide' },
]);

// Completion of keywords, operators and the names the page knows (relations
// and attributes of the last run and of the data file).
function completer(noms) {
  return (contexte) => {
    const mot = contexte.matchBefore(/@?[A-Za-z0-9_]*/);
    if (!mot || (mot.from === mot.to && !contexte.explicit)) return null;
    const options = [];
    for (const m of MOTS_CLES) options.push({ label: m, type: 'keyword', apply: m === '@print' ? m : m + ' ' });
    for (const o of OPERATEURS) options.push({ label: o, type: 'keyword' });
    const { relations, attributs } = noms();
    for (const r of relations) options.push({ label: r, type: 'class', detail: 'relation' });
    for (const a of attributs) options.push({ label: a, type: 'property', detail: 'attribut' });
    return { from: mot.from, options, validFor: /^@?[A-Za-z0-9_]*$/ };
  };
}

// Makes one editor in `parent` holding `texte`; `changement` is called after
// each edit, `executer` on Ctrl-Enter, `noms` answers the names to complete.
const modifiable = new Compartment();

export function creer_editeur(parent, texte, { changement, executer, noms, etiquette }) {
  const theme = new Compartment();
  const vue = new EditorView({
    parent,
    state: EditorState.create({
      doc: texte,
      extensions: [
        lineNumbers(),
        highlightActiveLineGutter(),
        highlightActiveLine(),
        drawSelection(),
        EditorView.lineWrapping,
        history(),
        indentOnInput(),
        bracketMatching(),
        closeBrackets(),
        vorn,
        syntaxHighlighting(couleurs),
        autocompletion({ override: [completer(noms)] }),
        lintGutter(),
        keymap.of([
          { key: 'Mod-Enter', run: () => { executer(); return true; } },
          ...completionKeymap,
          ...defaultKeymap,
          ...historyKeymap,
          indentWithTab,
        ]),
        EditorView.updateListener.of((maj) => { if (maj.docChanged) changement(); }),
        EditorView.contentAttributes.of({ 'aria-label': etiquette }),
        theme.of([]),
        modifiable.of([]),
      ],
    }),
  });
  return vue;
}

// Makes the editor read-only (true) or editable again (false).
export function figer(vue, oui) {
  vue.dispatch({ effects: modifiable.reconfigure(oui ? [EditorState.readOnly.of(true), EditorView.editable.of(false)] : []) });
}

// The editor's whole text.
export function texte_de(vue) {
  return vue.state.doc.toString();
}

// Replaces the editor's whole text.
export function remplacer_texte(vue, texte) {
  vue.dispatch({ changes: { from: 0, to: vue.state.doc.length, insert: texte } });
}

// Marks the given problems in the editor: each is {ligne, colonne_debut,
// colonne_fin, gravite, message}, lines from 1, columns from 1 (end
// included); without columns the whole line is marked.
export function marquer(vue, problemes) {
  const doc = vue.state.doc;
  const diagnostics = [];
  for (const p of problemes) {
    if (!(p.ligne >= 1)) continue;
    const ligne = doc.line(Math.min(p.ligne, doc.lines));
    let from = ligne.from;
    let to = ligne.to;
    if (p.colonne_debut >= 1) {
      from = Math.min(ligne.from + p.colonne_debut - 1, ligne.to);
      to = p.colonne_fin >= p.colonne_debut ? Math.min(ligne.from + p.colonne_fin, ligne.to) : ligne.to;
    }
    if (to <= from) { from = ligne.from; to = ligne.to; }
    diagnostics.push({ from, to, severity: p.gravite, message: p.message });
  }
  vue.dispatch(setDiagnostics(vue.state, diagnostics));
}
