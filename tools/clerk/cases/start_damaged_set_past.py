"""A branch's start with a set from the head office waiting in its pick-up
folder, one of its files cut short. "QZ hat Daten für UNS!" answered by
Enter, and a second Enter typed with it: "Eine erhaltene Datei ist
beschädigt ..." comes on its own and the second Enter does not close it
unseen; it stands, naming the file and where the set is kept, until Enter is
pressed after a pause."""

import shutil
import struct
import time

import clerk as clerks

ANSWER = ["Return"]
HELD = True
QUICK = False
PAST = ["Return", "Return"]
TRANSFER = ["tbest.dbf", "tvv.dbf", "tauftr.dbf", "tvers.dbf", "tvbest.dbf", "tbest.dbt", "tvbest.dbt"]


def set_field(table, name, value):
    """Writes `value` into the field `name` of the table's first record, as
    the workstation's configuration would have stored it."""
    with open(table, "r+b") as dbf:
        head = dbf.read(32)
        header_length, = struct.unpack_from("<H", head, 8)
        offset = 1
        while True:
            field = dbf.read(32)
            if field[0] == 0x0D:
                raise clerks.Failed(f"no field {name} in {table}")
            if field[:11].rstrip(b"\0").decode() == name:
                break
            offset += field[16]
        dbf.seek(header_length + offset)
        dbf.write(value.encode().ljust(field[16]))


def reach(clerk):
    data = clerk.root / "C" / "QIRA"
    pick_up = clerk.root / "T" / "QIRA" / "BA" / "QZ"
    pick_up.mkdir(parents=True)
    for name in TRANSFER:
        shutil.copyfile(next(p for p in data.iterdir() if p.name.lower() == name), pick_up / name)
    with open(pick_up / "tauftr.dbf", "r+b") as damaged:
        damaged.truncate(6)
    # A branch's single station, whose transfer directory is the head office's pick-up.
    settings = next(p for p in data.iterdir() if p.name.lower() == "mwstdat.dbf")
    set_field(settings, "NETVER", "C:\\QIRA\\")
    set_field(settings, "QZVER", "T:\\QIRA\\BA\\")
    clerk.launch()
    pressed = time.monotonic()
    clerk.press("l")
    # An Enter within a second of the start's key would go with it.
    time.sleep(max(0.0, clerks.ENTER_WITH_ANSWER_S - (time.monotonic() - pressed)))
    # "Verbindung nach QZ steht!": transfer.
    clerk.press("Return")


def after(clerk, seen):
    seen["kept"] = (clerk.root / "T" / "QIRA" / "BA" / "QZ_DEFEKT1" / "tauftr.dbf").exists()


def judge(run, slow):
    faults = []
    told = run["asked"].text()
    if "beschädigt" not in told or "QZ_DEFEKT1" not in told:
        faults.append(f"the damaged set is not told after the Enter typed with the answer: {told}")
    if not run.get("kept", True):
        faults.append("the damaged set is not kept aside")
    return faults
