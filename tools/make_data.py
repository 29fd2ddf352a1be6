#!/usr/bin/env python3
"""Writes the default game's text files: parameters, maps and the three catalogues.

    python3 tools/make_data.py            # writes into game/ beside this folder
    python3 tools/make_data.py OUTDIR     # writes into OUTDIR

Every file is Windows-1251 text with LF line ends, as the game reads it. Edit the
tables below and run the script again; the creatures table feeds both the monster
catalogue (data/mon.myp) and the shop (data/CREATE.myp), so their order always agrees.
"""

import os
import sys

ENCODING = "cp1251"

# --- Parameters ---------------------------------------------------------------------
# No comment line may hold a key's text (Mode, Name1, Name2, Style, Map, Resorses,
# Life, Castle1, Castle2): the game matches keys anywhere in a line.
PARAMETERS = [
    "Name1=Aldric",
    "Name2=Morwen",
    "Map=ruins",
    "Style=S1",
    "Resorses=Средне",
    "Life=50",
    "Castle1=red",
    "Castle2=blue",
]

# --- Creatures ----------------------------------------------------------------------
# Ability bits, byte by byte (the catalogue stores five bytes).
FLY, BE_DEAD = 0x01, 0x10
SUN_ATTACK, POISONER, ATTACK_ON_BUILD, ATTACK = 0x01, 0x02, 0x04, 0x08
STEAL, DRINK_BLOOD, TAKE_FORSE, EXTRACT = 0x01, 0x02, 0x04, 0x08
SHIELD, PHYSICAL_PROTECTION = 0x01, 0x02
STONE = 0x01

RESOURCES = "SFAWED"  # Sun, Fire, Air, Water, Earth, Dark


def creature(name, life, power, speed, rng, line, ab1=0, ab2=0, ab3=0, ab4=0, ab5=0,
             cost="", note="", description=""):
    """cost: resource letters with counts, e.g. "S1 E2"."""
    prices = [0] * 6
    for item in cost.split():
        prices[RESOURCES.index(item[0])] += int(item[1:])
    return dict(name=name, life=life, power=power, speed=speed, range=rng, line=line,
                abilities=[ab1, ab2 | ATTACK, ab3, ab4, ab5], cost=prices, note=note,
                description=description)


# Line attackers carry their line length as Range too, so the book's range is the reach.
CREATURES = [
    creature("Goblin", 5, 2, 4, 1, 0, cost="E1 D1",
             note="Quick little cutthroat, cheap and eager.",
             description="A cheap, quick knife."),
    creature("Militia", 7, 2, 2, 1, 0, ab4=SHIELD, cost="S1 W1 E1",
             note="Shield halves every blow it takes.",
             description="Spear and a round shield."),
    creature("Miner", 5, 1, 2, 1, 0, ab3=EXTRACT, cost="S1 F1 E2",
             note="Digs one more resource every turn.",
             description="More ore for the realm."),
    creature("Archer", 5, 2, 2, 3, 0, cost="S1 A2 W1",
             note="Shoots three cells along a line.",
             description="Longbow, keen eyes."),
    creature("Thief", 4, 1, 5, 1, 0, ab3=STEAL, cost="A1 D2",
             note="On enemy land steals a resource.",
             description="Quiet feet, deep sack."),
    creature("Wolf", 7, 3, 5, 1, 0, cost="F1 A1 E1 D1",
             note="Fast grey hunter of the wilds.",
             description="Hunts in the open field."),
    creature("Spider", 6, 2, 3, 1, 0, ab2=POISONER, cost="W1 E1 D2",
             note="Its bite poisons: life drains away.",
             description="Poison in every bite."),
    creature("Skeleton", 8, 3, 2, 1, 0, ab1=BE_DEAD, cost="F1 E1 D2",
             note="Undead sword. Sunlight burns it.",
             description="Bones that will not rest."),
    creature("Zombie", 11, 2, 1, 1, 0, ab1=BE_DEAD, ab2=POISONER, cost="W2 E1 D2",
             note="Slow, tough, and its touch poisons.",
             description="A rotting, poisonous hulk."),
    creature("Bat", 4, 2, 6, 1, 0, ab1=FLY, ab3=DRINK_BLOOD, cost="A2 D1",
             note="Flies; drinks the blood it spills.",
             description="Red eyes in the night."),
    creature("Priestess", 8, 3, 2, 2, 0, ab2=SUN_ATTACK, cost="S3 A1 W2",
             note="Her sun strikes the undead twice.",
             description="Light against the dead."),
    creature("Knight", 14, 4, 3, 1, 0, ab4=SHIELD, cost="S3 F1 W1 E2",
             note="Sturdy, and his shield halves blows.",
             description="Steel, shield and honour."),
    creature("Ram", 12, 1, 2, 1, 0, ab2=ATTACK_ON_BUILD, cost="S1 F2 W2 E2",
             note="Weak in a fight, deadly to walls.",
             description="Bring down the gates."),
    creature("Lancer", 12, 4, 4, 2, 2, cost="S2 F2 A2 E1",
             note="Charge hits two cells in a line.",
             description="A lance and a fast horse."),
    creature("Golem", 24, 6, 1, 1, 0, ab5=STONE, cost="S1 W3 E5",
             note="Slow stone giant; halves blows.",
             description="Living rock, slow and hard."),
    creature("Ogre", 18, 6, 2, 1, 0, ab3=TAKE_FORSE, cost="F3 W1 E3 D2",
             note="Grows stronger with every kill.",
             description="Eats the strength of foes."),
    creature("Ghost", 6, 2, 3, 1, 0, ab1=BE_DEAD, ab4=PHYSICAL_PROTECTION,
             cost="S1 A3 W3 D4",
             note="No blade harms it. Only poison.",
             description="A cold breath of the grave."),
    creature("Vampire", 14, 4, 4, 1, 0, ab1=FLY | BE_DEAD, ab3=DRINK_BLOOD,
             cost="F2 A3 W2 D5",
             note="Flies, and heals on blood it spills.",
             description="Lord of the night."),
    creature("Griffin", 16, 5, 6, 1, 0, ab1=FLY, cost="S3 F1 A5 E3",
             note="Swift flier, eagle and lion.",
             description="Wings over the battle."),
    creature("Mage", 8, 4, 2, 4, 4, cost="S2 F5 A3 W2",
             note="Fire ray burns four cells in a line.",
             description="Fire answers his call."),
    creature("Dragon", 30, 7, 4, 3, 3, ab1=FLY, cost="S3 F6 A3 E2 D2",
             note="Flies; fire breath hits three cells.",
             description="The terror of the sky."),
]

# --- Spells (listed and priced in the book) ------------------------------------------
# Name, price, description, then what casting it does: Target|Effect|Amount|Turns|Radius
# (game/README.txt).
SPELLS = [
    ("Sunburst", "S2 F1", "Light that sears the undead.",
     "enemy|sun|3"),
    ("Stone Skin", "E1", "Skin hard as granite.",
     "own|halve||2"),
    ("Fire Rain", "F3 A1", "Flames fall on a whole field.",
     "area|damage|2||1"),
    ("Healing Spring", "W1", "Cool water closes wounds.",
     "own|heal|4"),
    ("Haste", "A1", "Quicker feet for one turn.",
     "own|speed|2|1"),
    ("Dark Pact", "F1", "Power bought with life.",
     "own|drain|2"),
    ("Earthquake", "E4 F1", "The ground breaks open.",
     "castle|damage|6"),
    ("Wind Wall", "A3", "A wall of howling air.",
     "land|wall||4"),
    ("Frost Bolt", "W2 A1", "Ice that slows the foe.",
     "enemy|speed|-3|2"),
    ("Raise Dead", "D3 E1", "The fallen rise once more.",
     "corpse|raise"),
    ("Blessing", "S1", "Courage for the faithful.",
     "allies|power|1|1"),
    ("Weakness", "D1", "The foe's arm grows heavy.",
     "enemy|power|-2|2"),
    ("Mirror Image", "A1 W1", "Many shapes, one body.",
     "own|ward||2"),
    ("Storm Call", "A4 W2 F1", "Thunder over the field.",
     "enemies|damage|2"),
]

# --- Maps ----------------------------------------------------------------------------
# The top eight rows of each map; the bottom eight are the top turned half a circle
# with the two players' lands exchanged, so both sides play the same board.
# 0 void (nobody stands or passes there; it stops lines of attack), 1 open ground,
# 2 player one's land, 3 player two's land. The castle cells are void: the castle shows
# through, nobody stands there, and each strike on a castle counts once.
MAP_TOPS = {
    "field": [
        "002222211111111111",
        "002222111111111111",
        "222221111111111111",
        "222211111111111111",
        "222111111111111111",
        "221111111111111111",
        "211111111111111111",
        "111111111111111111",
    ],
    # A river across the middle, forded in three places.
    "river": [
        "002222211111111111",
        "002222111111111111",
        "222221111111111111",
        "222211111111111111",
        "222111111111111111",
        "221111111111111111",
        "211111111111111111",
        "001100001100001100",
    ],
    # Broken walls and chasms that block the way and lines of attack.
    "ruins": [
        "002222211111011111",
        "002222111111011111",
        "222221110011011111",
        "222211111111111001",
        "222111011111111111",
        "221111011100011111",
        "211001011111111111",
        "111111111110111111",
    ],
}


def full_map(top):
    exchange = str.maketrans("23", "32")
    bottom = [row[::-1].translate(exchange) for row in reversed(top)]
    return top + bottom


def write_lines(path, lines):
    os.makedirs(os.path.dirname(path), exist_ok=True)
    with open(path, "wb") as f:
        f.write(("\n".join(lines) + "\n").encode(ENCODING))


def cost_columns(cost):
    return "|".join(str(c) for c in cost)


def spell_cost(text):
    prices = [0] * 6
    for item in text.split():
        prices[RESOURCES.index(item[0])] += int(item[1:])
    return prices


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    out = sys.argv[1] if len(sys.argv) > 1 else os.path.join(here, "..", "game")

    write_lines(os.path.join(out, "parameters.par"), PARAMETERS)

    for name, top in MAP_TOPS.items():
        assert len(top) == 8 and all(len(row) == 18 for row in top), name
        write_lines(os.path.join(out, "map", name + ".map"), full_map(top))

    mon = []
    shop = []
    for i, c in enumerate(CREATURES):
        ab = "|".join(str(b) for b in c["abilities"])
        mon.append(f"{c['name']}|{c['life']}|{c['power']}|{c['speed']}|{c['range']}|"
                   f"{c['line']}|{ab}||{c['note']}|")
        shop.append(f"{i + 1}|{c['name']}|{cost_columns(c['cost'])}|{c['description']}")
    write_lines(os.path.join(out, "data", "mon.myp"), mon)
    write_lines(os.path.join(out, "data", "CREATE.myp"), shop)

    spells = [f"{i + 1}|{name}|{cost_columns(spell_cost(cost))}|{text}|{effect}"
              for i, (name, cost, text, effect) in enumerate(SPELLS)]
    write_lines(os.path.join(out, "data", "SPELL.myp"), spells)

    totals = [sum(c["cost"][r] for c in CREATURES) for r in range(6)]
    print("creature prices per resource:",
          " ".join(f"{RESOURCES[r]}{totals[r]}" for r in range(6)))


if __name__ == "__main__":
    main()
