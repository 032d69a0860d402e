// The module over many runs: a thousand runs in one instance leave its
// memory as it was after the first few, and a run that needs more memory
// than the module can have ends with error 400 and status 1, after which
// the module still runs programs as before.
//
// Usage: node memoire.mjs MODULE.mjs
import assert from 'node:assert/strict';
import path from 'node:path';

const { default: chargerAlgrel } = await import(path.resolve(process.argv[2]));
const algrel = await chargerAlgrel();

// A program that uses every operation and every companion's path, with an
// error at its end so that the settling after an error is run too.
const donnees = Array.from({ length: 300 }, (_, i) => `@data R: ${i},v${i % 17}`).join('\n');
const programme = {
  donnees: `@relation R: a,b\n${donnees}\n@relation S: b,c\n@data S: v1,x\n@data S: v2,y\n`,
  commandes: '@let J: R JOIN S\n@let P: J PROJECT a,c\n@let Q: P UNION P\n@let D: (Q MINUS P) RENAME a AS e\n' +
             '@let W: R WHERE b = "v3"\n@print J:\n@print W:\n@relation J: z\n',
};
const attendu = algrel.executer(programme);
assert.equal(attendu.statut, 1);
assert.match(attendu.sortie_erreurs, /\[200\] la relation existe deja/);

function tour() {
  assert.deepEqual(algrel.executer(programme).sortie, attendu.sortie);
  algrel.tracer(programme);
  algrel.traduire(programme, 'postgresql');
  algrel.corriger({ donnees: programme.donnees, reference: '@let P: R PROJECT a\n@print P:\n',
                    reponse: '@let P: (R WHERE b = "v1") PROJECT a\n@print P:\n' }, { contre_exemple: true, secondes: 5 });
}

for (let i = 0; i < 20; i++) tour();
const apres_20 = algrel.HEAPU8.length;
for (let i = 20; i < 1000; i++) tour();
assert.equal(algrel.HEAPU8.length, apres_20, 'the heap grew between run 20 and run 1000');

// A product of 20,000 by 20,000 rows: 400 million rows, more than the
// module may hold.
const cote = (nom, attribut) =>
  `@relation ${nom}: ${attribut}\n` + Array.from({ length: 20000 }, (_, i) => `@data ${nom}: ${i}`).join('\n');
const trop = algrel.executer({ donnees: `${cote('A', 'x')}\n${cote('B', 'y')}\n`,
                               commandes: '@let P: A JOIN B\n@print P:\n' });
assert.equal(trop.statut, 1);
assert.match(trop.sortie_erreurs, /^ERREUR ligne [0-9]+ : \n\[400\] memoire insuffisante\n$/);
assert.deepEqual(algrel.executer(programme), attendu, 'a run after running out of memory differs');
console.log(`1000 runs of each function, heap ${apres_20} bytes throughout; error 400 then usable again`);
