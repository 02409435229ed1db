# Runs the demo host and opens the parts list it says it wrote with openpyxl:
# the head with the project's name, the three articles, the footer.
import os
import re
import subprocess
import sys
import tempfile

import openpyxl

demo, library = sys.argv[1], sys.argv[2]
with tempfile.TemporaryDirectory() as folder:
    environment = dict(os.environ, TRESK_DEMO_OUTPUT=folder,
                       TRESK_USER_REGISTRY=os.path.join(folder, "user.db"),
                       TRESK_MACHINE_REGISTRY=os.path.join(folder, "machine.db"))
    run = subprocess.run([demo, library], env=environment, capture_output=True, text=True)
    assert run.returncode == 0, run.stdout + run.stderr
    written = re.search(r"The parts list of three articles was written to (.*)\.\n", run.stdout)
    assert written, run.stdout
    sheet = openpyxl.load_workbook(written.group(1))["Stueckliste"]
    rows = [[cell.value for cell in row] for row in sheet.iter_rows(min_row=1, max_row=9, max_col=3)]
    expected = [
        ["Stückliste Schule Nord", None, None],
        ["Pos", "Menge", "Text"],
        ["1", 12, "Rohr DN 50, Stahl verzinkt"],
        ["2", 4, "Bogen 90°\nDN 50"],
        ["3", 6, "Rohrschelle"],
        [None, None, None],
        ["Projekt 2026-17, 27.12.2026", None, None],
    ]
    assert rows[:7] == expected, rows
    # 40 characters, stored in the file's unit with the padding of a column.
    width = sheet.column_dimensions["C"].width
    assert 40 <= width < 41, width
print("the demo's parts list has its head, articles and footer")
