// A nested @let drawn as a tree: its nodes in place, and a node's rows after a click.
import { scenario, ouvrir, taper, executer, capturer, egal, verifier, console_propre } from './banc.mjs';

await scenario('arbre d\'un @let imbriqué', async ({ navigateur, url }) => {
  const page = await ouvrir(navigateur, url);
  await taper(page, 'donnees', '@relation R: a,b\n@data R: 1,x\n@data R: 2,y\n@data R: 3,z\n@relation S: a,b\n@data S: 2,y\n@data S: 4,w');
  await taper(page, 'commandes', '@let T: (R MINUS S) UNION (S WHERE a = "2")\n@let J: (R RENAME b AS c) JOIN S\n@print T:');
  await executer(page);
  await page.click('#vue-arbre');
  const arbres = await page.$$eval('[data-testid="arbre"] figure', (f) => f.map((x) => [...x.querySelectorAll('.noeud')].map((n) => [...n.querySelectorAll('text')].map((t) => t.textContent).join(' / '))));
  egal(arbres.length, 2, 'un arbre par @let');
  const [t, j] = arbres;
  egal(t.length, 6, `nœuds de T : ${t.join(' | ')}`);
  verifier(/^∪ \/ T \/ a, b \/ 3 ligne\(s\)$/.test(t[0]), `racine de T : ${t[0]}`);
  verifier(/^− \/ #\S \/ a, b \/ 2 ligne\(s\)$/.test(t[1]), `différence : ${t[1]}`);
  egal(t[2].split(' / ')[0], 'R', 'feuille gauche de la différence');
  verifier(/^σ a = "2" \/ #\S \/ a, b \/ 1 ligne\(s\)$/.test(t[4]), `sélection : ${t[4]}`);
  verifier(/^⋈ \/ J \/ a, c, b \/ 1 ligne\(s\) \/ paires : 6, retenues : 1$/.test(j[0]), `jointure et son produit : ${j[0]}`);
  verifier(/^ρ b→c \/ #\S/.test(j[1]), `renommage : ${j[1]}`);
  // A click on the selection's node shows its rows.
  const noeuds = await page.$$('[data-testid="arbre"] figure:first-of-type .noeud');
  await noeuds[4].click();
  const lignes = await page.$$eval('#lignes-noeud tbody tr', (l) => l.map((tr) => tr.textContent));
  egal(lignes.join('|'), '2y', 'lignes de la sélection');
  // The keyboard reaches the same rows.
  await noeuds[1].evaluate((n) => n.focus());
  await page.keyboard.press('Enter');
  egal((await page.$$eval('#lignes-noeud tbody tr', (l) => l.map((tr) => tr.textContent))).join('|'), '1x|3z', 'lignes de la différence, au clavier');
  await capturer(page, 'arbre');
  console_propre(page);
});
