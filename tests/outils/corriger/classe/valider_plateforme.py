#!/usr/bin/env python3
"""Checks a file written by algrel-corriger --plateforme against the fields
that each platform documents for its autograder's results, their types and
their ranges. Usage: valider_plateforme.py gradescope|prairielearn|coderunner FILE"""
import json
import sys

erreurs = []


def verifier(condition, message):
    if not condition:
        erreurs.append(message)


def nombre(x):
    return isinstance(x, (int, float)) and not isinstance(x, bool)


def cles(objet, permises, lieu):
    inconnues = set(objet) - set(permises)
    verifier(not inconnues, f"{lieu}: undocumented fields {sorted(inconnues)}")


def gradescope(doc):
    cles(doc, {"score", "execution_time", "output", "output_format", "test_output_format",
               "test_name_format", "visibility", "stdout_visibility", "extra_data", "tests",
               "leaderboard"}, "results")
    visibilites = {"hidden", "after_due_date", "after_published", "visible"}
    verifier(nombre(doc.get("score")), "score must be a number")
    verifier(doc.get("visibility", "visible") in visibilites, "bad visibility")
    verifier(isinstance(doc.get("output", ""), str), "output must be a string")
    tests = doc.get("tests")
    verifier(isinstance(tests, list) and tests, "tests must be a non-empty list")
    for i, t in enumerate(tests or []):
        cles(t, {"score", "max_score", "status", "name", "name_format", "number", "output",
                 "output_format", "tags", "visibility", "extra_data"}, f"tests[{i}]")
        verifier(isinstance(t.get("name"), str), f"tests[{i}].name must be a string")
        verifier(nombre(t.get("score")) and nombre(t.get("max_score")),
                 f"tests[{i}] score and max_score must be numbers")
        verifier(0 <= t.get("score", 0) <= t.get("max_score", 0), f"tests[{i}].score out of range")
        verifier(t.get("status", "passed") in {"passed", "failed"}, f"tests[{i}].status")
        verifier(t.get("visibility", "visible") in visibilites, f"tests[{i}].visibility")
        verifier(isinstance(t.get("output", ""), str), f"tests[{i}].output must be a string")
        verifier(isinstance(t.get("number", ""), str), f"tests[{i}].number must be a string")
    if tests and nombre(doc.get("score")):
        verifier(abs(sum(t["score"] for t in tests) - doc["score"]) < 0.011,
                 "score is not the sum of the tests' scores")


def prairielearn(doc):
    cles(doc, {"gradable", "score", "message", "output", "images", "tests", "format_errors"},
         "results")
    verifier(isinstance(doc.get("gradable"), bool), "gradable must be a boolean")
    verifier(nombre(doc.get("score")) and 0 <= doc["score"] <= 1, "score must be in [0, 1]")
    verifier(isinstance(doc.get("message", ""), str), "message must be a string")
    tests = doc.get("tests", [])
    for i, t in enumerate(tests):
        cles(t, {"name", "description", "points", "max_points", "message", "output", "images"},
             f"tests[{i}]")
        verifier(isinstance(t.get("name"), str), f"tests[{i}].name must be a string")
        verifier(nombre(t.get("points")) and nombre(t.get("max_points")),
                 f"tests[{i}] points and max_points must be numbers")
        verifier(0 <= t.get("points", 0) <= t.get("max_points", 0), f"tests[{i}] points out of range")
        for champ in ("message", "output", "description"):
            verifier(isinstance(t.get(champ, ""), str), f"tests[{i}].{champ} must be a string")
    total = sum(t["max_points"] for t in tests)
    if total:
        verifier(abs(sum(t["points"] for t in tests) / total - doc["score"]) < 0.0001,
                 "score is not the share of the tests' points")


def coderunner(doc):
    cles(doc, {"fraction", "prologuehtml", "testresults", "epiloguehtml", "showoutputonly",
               "showdifferences", "graderstate", "columnformats", "abort"}, "result")
    verifier(nombre(doc.get("fraction")) and 0 <= doc["fraction"] <= 1,
             "fraction must be in [0, 1]")
    for champ in ("prologuehtml", "epiloguehtml"):
        verifier(isinstance(doc.get(champ, ""), str), f"{champ} must be a string")
    lignes = doc.get("testresults", [])
    verifier(isinstance(lignes, list) and lignes, "testresults must be a non-empty list")
    entetes = lignes[0] if lignes else []
    verifier(all(isinstance(e, str) for e in entetes), "the first row holds the column headers")
    for i, ligne in enumerate(lignes[1:], 1):
        verifier(isinstance(ligne, list) and len(ligne) == len(entetes),
                 f"testresults[{i}] has not one cell per column")
        if "iscorrect" in entetes:
            verifier(isinstance(ligne[entetes.index("iscorrect")], bool),
                     f"testresults[{i}] iscorrect must be a boolean")


plateforme, chemin = sys.argv[1], sys.argv[2]
with open(chemin, encoding="utf-8") as f:
    document = json.load(f)
{"gradescope": gradescope, "prairielearn": prairielearn, "coderunner": coderunner}[plateforme](document)
for e in erreurs:
    print(f"{chemin}: {e}")
sys.exit(1 if erreurs else 0)
