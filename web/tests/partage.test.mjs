// A shared link opened in a fresh browser restores both files; a damaged
// link says so and loses nothing.
import { scenario, ouvrir, lancer, taper, texte_editeur, egal, verifier, console_propre, capturer } from './banc.mjs';

await scenario('lien de partage', async ({ navigateur, url }) => {
  const page = await ouvrir(navigateur, url);
  const donnees = '@relation É: nom,ville\n@data É: zoé,"<b>x</b>"';
  const commandes = '@let V: É PROJECT ville\n@print V:';
  await taper(page, 'donnees', donnees);
  await taper(page, 'commandes', commandes);
  await page.click('[data-testid="partager"]');
  await page.waitForSelector('[data-testid="lien"]');
  const lien = await page.$eval('[data-testid="lien"]', (i) => i.value);
  verifier(lien.startsWith(url + '#v1='), `forme du lien : ${lien.slice(0, 60)}`);
  await capturer(page, 'partage');
  console_propre(page);
  // A fresh browser: nothing kept locally, everything comes from the link.
  const autre = await lancer();
  try {
    const neuve = await ouvrir(autre.navigateur, lien);
    egal(await texte_editeur(neuve, 'donnees'), donnees, 'données restaurées');
    egal(await texte_editeur(neuve, 'commandes'), commandes, 'commandes restaurées');
    egal(await neuve.$$eval('b', (l) => l.length), 0, 'le texte du lien reste du texte');
    console_propre(neuve);
    const abimee = await ouvrir(autre.navigateur, url + '#v1=AAAA' + lien.slice(-20));
    verifier((await abimee.$eval('#etat', (e) => e.textContent)).includes('abîmé'), 'un lien abîmé est signalé');
    egal(await texte_editeur(abimee, 'commandes'), commandes, 'un lien abîmé rouvre les fichiers gardés');
  } finally {
    await autre.fermer();
  }
});
