"""The page printer's PDF folder is a file. The case form's invoice editor
(Alt+H) printed by Alt+D, "Anzahl Drucke" typed 1 over the 2 proposed: the
print fails at its start and "Nochmal drucken?" stands. The folder made a
folder meanwhile, "j" prints once more what was asked, asking nothing
between: one invoice, read back from its PDF with every word on the page.
The slow run's Enter, on the print button, opens the print's questions."""

import re
import subprocess

ANSWER = ["j"]


def reach(clerk):
    folder = clerk.seen["folder"] = clerk.root / "Ausdrucke"
    folder.write_text("keine Ablage")
    (clerk.root / "printer.conf").write_text(f"PDF={folder}\n")
    clerk.set_first("MWSTDAT.DBF", "F10", "LPTA")
    clerk.case_form()
    clerk.press("alt+h")
    clerk.press("alt+d")
    clerk.question("Felder korrigieren/eingeben")
    # Datum, Sarg-Text, then the copies.
    clerk.walk("Tab", "Tab")
    clerk.type("1")
    clerk.press("F10")
    clerk.question("Drucker")
    folder.unlink()


def after(clerk, seen):
    folder = seen["folder"]
    seen["pdfs"] = sorted(folder.iterdir()) if folder.is_dir() else []
    if len(seen["pdfs"]) == 1:
        pdf = str(seen["pdfs"][0])
        seen["text"] = subprocess.run(["pdftotext", pdf, "-"], capture_output=True, text=True).stdout
        seen["boxes"] = subprocess.run(["pdftotext", "-bbox", pdf, "-"], capture_output=True, text=True).stdout


def judge(run, slow):
    if len(run["pdfs"]) != 1:
        return [f"{len(run['pdfs'])} PDF files printed, not one: {run['pdfs']}"]
    faults = []
    text = run["text"]
    if text.count("Gesamtsumme") != 1:
        faults.append(f"not one invoice in the PDF: {text!r}")
    # Its pages are alike: A4.
    pages = re.findall(r'<page width="([\d.]+)" height="([\d.]+)"', run["boxes"])
    width, height = (float(n) for n in pages[0]) if pages else (0, 0)
    words = re.findall(r'<word xMin="([\d.]+)" yMin="([\d.]+)" xMax="([\d.]+)" yMax="([\d.]+)">([^<]*)</word>',
                       run["boxes"])
    if not words:
        faults.append("no word on the page")
    for left, top, right, bottom, word in words:
        if float(left) < 0 or float(top) < 0 or float(right) > width or float(bottom) > height:
            faults.append(f"\"{word}\" stands off the page")
    return faults
