// What keeps large results light for the page: an output file cut after its
// first lines, a trace cut to a number of rows a relation.

// Answers {tete, en_plus}: the text up to and including its `n`-th line end,
// and how many lines follow (the whole text and 0 when it has no more).
export function couper_lignes(texte, n) {
  let fin = -1;
  for (let k = 0; k < n && (fin = texte.indexOf('\n', fin + 1)) !== -1; k++);
  if (fin === -1 || fin === texte.length - 1) return { tete: texte, en_plus: 0 };
  let en_plus = 0;
  for (let i = fin; i !== -1; i = texte.indexOf('\n', i + 1)) en_plus++;
  return { tete: texte.slice(0, fin + 1), en_plus };
}

// Keeps at most `n` rows of each relation of a trace (its counts tell the
// rest): the page receives what it shows, and a run of a million rows does
// not hand it a million rows to unpack while the user waits.
export function alleger_trace(trace, n) {
  if (!(n > 0)) return trace;
  for (const instr of trace.instructions || []) {
    for (const r of instr.relations || []) {
      if (Array.isArray(r.lignes) && r.lignes.length > n) r.lignes = r.lignes.slice(0, n);
    }
  }
  return trace;
}
