# Modèle (« template ») d'une question CodeRunner de type python3, cochée
# « Is combinator » et notée par « Template grader ». Les fichiers du sujet
# sont joints à la question comme fichiers de support (« support files ») :
# reference.vorn, bareme.toml, et les données préfixées « donnees- » (montrées)
# ou « cachee- » (cachées), car CodeRunner les dépose tous dans un même dossier.
import json
import os
import shutil
import subprocess

os.makedirs("sujet/donnees", exist_ok=True)
os.makedirs("sujet/donnees-cachees", exist_ok=True)
for nom in os.listdir("."):
    if nom in ("reference.vorn", "bareme.toml"):
        shutil.copy(nom, "sujet/" + nom)
    elif nom.startswith("donnees-") and nom.endswith(".vorn"):
        shutil.copy(nom, "sujet/donnees/" + nom[len("donnees-"):])
    elif nom.startswith("cachee-") and nom.endswith(".vorn"):
        shutil.copy(nom, "sujet/donnees-cachees/" + nom[len("cachee-"):])

os.makedirs("copie", exist_ok=True)
with open("copie/reponse.vorn", "w", encoding="utf-8") as f:
    f.write("""{{ STUDENT_ANSWER | e('py') }}""")

fin = subprocess.run(["algrel-corriger", "--classe", "--plateforme", "coderunner",
                      "sujet", "copie", "--sortie", "resultats"],
                     capture_output=True, text=True)
if fin.returncode == 0:
    with open("resultats/resultat_coderunner.json", encoding="utf-8") as f:
        print(f.read())
else:
    print(json.dumps({"fraction": 0,
                      "prologuehtml": "<p>Correction impossible : le sujet est à revoir.</p>",
                      "testresults": [["Message"], [fin.stderr]]}))
