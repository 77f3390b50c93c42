#!/usr/bin/env python3
"""Writes the project's item definitions and the icons they show:

  Inventory/Icon Frames/<name>.tga         a 32x32 sprite on a transparent ground
  Inventory/Item Definitions/<name>.txt    CInventoryItemDefinition, or for the game's
                                           own kinds COrvaneInventoryItemDefinition
                                           with the item each member is handed
                                           ("Default Inventory Item"), its use
                                           ("Discharge Action") and its info panel

"!None" is entry 0 of the definition table, the item that stands for none
wherever a definition is optional; its icon, an empty frame, is entry 0 of the
icon table, which an icon property without a name means. The definitions are written in the form
the loader writes back, so that loading leaves the files as they are.

Usage: make_items.py [data folder]   (default: data/ beside tools/)
"""
import os

from data_folder import data_folder
import make_sprites

# name: (printable name, info text, inventory type, icon shapes); each
# definition shows the icon of its own name.
ITEMS = {
    "!None": ("", "No item.", "None",
              [(make_sprites.box(4, 4, 28, 28), (120, 120, 120)), (make_sprites.box(6, 6, 26, 26), (0, 0, 0))]),
    "Blaster": ("a blaster", "Fires bolts of energy.", "Primary",
                [(make_sprites.box(4, 12, 24, 19), (90, 90, 110)), (make_sprites.box(8, 19, 13, 28), (60, 60, 70)),
                 (make_sprites.box(24, 14, 29, 17), (80, 200, 255))]),
    "Medkit": ("a medkit", "Heals wounds.", "Secondary",
               [(make_sprites.box(5, 8, 27, 26), (230, 230, 230)), (make_sprites.box(14, 11, 18, 23), (200, 30, 30)),
                (make_sprites.box(10, 15, 22, 19), (200, 30, 30))]),
    "Beacon": ("a beacon", "Marks a spot when set down.", "Secondary",
               [(make_sprites.box(13, 10, 19, 28), (110, 110, 120)), (make_sprites.box(9, 26, 23, 29), (80, 80, 90)),
                (make_sprites.circle(16, 8, 4), (255, 200, 40))]),
    "Key Card": ("a key card", "Opens a lock it is shown to.", "Secondary",
                 [(make_sprites.box(4, 9, 28, 24), (60, 120, 200)), (make_sprites.box(4, 12, 28, 15), (20, 20, 30)),
                  (make_sprites.box(19, 17, 25, 21), (230, 200, 60))]),
    "Wrench": ("a wrench", "Strikes what stands close.", "Primary",
               [(make_sprites.polygon([(8, 26), (22, 12), (24, 14), (10, 28)]), (160, 160, 170)),
                (make_sprites.ring(24, 10, 5, 2.5), (160, 160, 170))]),
}


# The buttons a panel puts on the info bar (make_game_interface.py draws
# their plates, 88 x 20): in a column at the bar's right edge, the caption
# centred on the plate.
BUTTON_COLUMN_X = 304
BUTTON_ROWS_Y = (30, 58)
BUTTON_MIDDLE_Y = 44
CAPTION_POS = "44,5"
# A push button centres its caption on the plate by itself.
PUSH_CAPTION_POS = "0,5"
# The panels' lines, right of the minimap and below the part of the bar that
# stays on screen while it is closed.
TEXT_X = 112
TEXT_ROWS_Y = (24, 40, 56)


def panel(class_name, fields=()):
    """An info renderer block with the fields given (name, value)."""
    return ["Info Renderer=" + class_name, "{"] + ["\t%s=%s" % field for field in fields] + ["}"]


def at(x, y):
    return "%d,%d" % (x, y)


# The energy weapon's two buttons: its setting (stun or kill) and its
# overload; each caption says the state the weapon is in.
PULVAR_PANEL = panel("CPulvarInfoRenderer", [
    ("Pulvar Range Pos", "%d,%d" % (TEXT_X, TEXT_ROWS_Y[1])), ("Pulvar Damage Pos", "%d,%d" % (TEXT_X, TEXT_ROWS_Y[0])),
    ("Overload Offset", "%d,%d" % (TEXT_X, TEXT_ROWS_Y[2])),
    ("Stun Pos", at(BUTTON_COLUMN_X, BUTTON_ROWS_Y[0])), ("Stun Text Pos", CAPTION_POS),
    ("Stun On Text", "STUN"), ("Stun Off Text", "KILL"),
    ("Overload Pos", at(BUTTON_COLUMN_X, BUTTON_ROWS_Y[1])), ("Overload Text Pos", CAPTION_POS),
    ("Overload On Text", "OVERLOAD"), ("Overload Off Text", "OVERLOADED")])


def use_process(activity):
    """The process a chosen item offers on whatever it is aimed at: the
    member's order runs the activity (which plays the item's discharge
    sequence, whose trigger uses the item). The order's trigger is the part
    aimed at, so its end ("AI Done") is told to the member who carried it out
    (the instigator): told to the part aimed at, it would end that part's
    own task, such as a stunned guard's stun."""
    return ["Process=CProcess", "{", "\tExecute if Hovering=1", "\tProcess Activity=Array", "\t{",
            "\t\tItem Count=1", "\t\tProcess Activity=" + activity, "\t\t{",
            "\t\t\tDone action=CSendAIDoneMessage", "\t\t\t{", "\t\t\t\tTarget=$Instigator", "\t\t\t}", "\t\t}",
            "\t}", "}"]


# name: (item class, game lines): the game's item kinds. A member handed one
# of these gets a copy of its item; its use runs the discharge action.
GAME_ITEMS = {
    # An energy weapon: a beam spending 20 of its 100 units a shot, arming to
    # go off on a countdown (the overload), thrown when armed.
    "Blaster": ("COrvaneEnergyWeaponInventoryItem", [
        "Item Range=400",
    ] + use_process("CShootWeaponAI") + PULVAR_PANEL + [
        "Weapon Damage=30",
        "Shot Duration=0.5",
        "Discharge Action=CShootEnergyWeaponAction", "{", "}",
        "Overload Discharge Action=CThrowProjectileWeaponAction", "{", "\tVelocity Factor=1", "}",
        "Has Multiple Settings=1",
        "Is Overloadable=1",
    ]),
    # The guards' energy weapon: a weaker beam than the blaster's; its reach
    # (below) is how close a guard comes to shoot.
    "Guard Rifle": ("COrvaneEnergyWeaponInventoryItem", [
        "Item Range=300",
    ] + PULVAR_PANEL + [
        "Weapon Damage=25",
        "Shot Duration=0.5",
        "Discharge Action=CShootEnergyWeaponAction", "{", "}",
    ]),
    # A strike weapon: a blow at whatever stands within 40 pixels.
    "Wrench": ("COrvaneHandWeaponInventoryItem", [
        "Item Range=40",
    ] + use_process("CStrikeTargetAI") + [
        "Info Renderer=CGenericInfoRenderer", "{", "}",
        "Weapon Damage=60",
        "Discharge Action=CStrikeTargetAction", "{", "}",
    ]),
    # A counted health item: each use heals the member it is used on.
    "Medkit": ("COrvaneCountInventoryItem", [
        "Item Range=40",
        "Can Use On Self=1",
        "Info Renderer=CGenericInfoRenderer", "{", "}",
        "Discharge Action=CGiveHealthWeaponAction", "{", "\tHealth action=CGiveHealthAction", "\t{",
        "\t\tHealth=40", "\t}", "}",
    ]),
    # A thrown projectile weapon with rounds: the grenade, whose landing in
    # water or a pit runs its actions.
    "Grenade": ("COrvaneProjectileWeaponInventoryItem", [
        "Item Range=300",
    ] + use_process("CShootWeaponAI") + [
    ] + panel("CGrenadeInfoRenderer", [("Grenade Button Pos", at(BUTTON_COLUMN_X, BUTTON_MIDDLE_Y)),
                                       ("Grenade Range Pos", at(TEXT_X, TEXT_ROWS_Y[1])),
                                       ("Grenade Damage Pos", at(TEXT_X, TEXT_ROWS_Y[0])),
                                       ("Text Pos", CAPTION_POS)]) + [
        "Weapon Damage=50",
        "Discharge Action=CThrowProjectileWeaponAction", "{", "\tVelocity Factor=1",
        # A grenade that lands in water or in a pit is lost there: it goes
        # without its blast.
        "\tGravity AI=CThrowGravityAI", "\t{",
        "\t\tHit Water Action=CDeleteAction", "\t\t{", "\t\t\tTarget Name=$Trigger", "\t\t}",
        "\t\tHit Pit Action=CDeleteAction", "\t\t{", "\t\t\tTarget Name=$Trigger", "\t\t}",
        "\t}", "}",
        "Has Multiple Settings=1",
    ]),
    # A charged item: switched on, it spends 10 units a second.
    "Shield": ("COrvaneChargeInventoryItem", [
    ] + panel("CChargedItemInfoRenderer", [
        ("Button On Frame", "Info Bar/Charged/On"), ("Button Off Frame", "Info Bar/Charged/Off"),
        ("Button Pos", at(BUTTON_COLUMN_X, BUTTON_MIDDLE_Y)), ("Button Text Pos", CAPTION_POS),
        ("Button On Text", "SWITCHED ON"), ("Button Off Text", "SWITCHED OFF"),
        ("Percent Pos", at(TEXT_X, TEXT_ROWS_Y[0]))]) + [
        "Energy Use=10",
        "Energy Recharge=5",
    ]),
    # The psyche displacer: aimed at an enemy, it takes the enemy over while
    # its energy lasts. The member walks up to the enemy (the strike's reach)
    # and the use itself only has to succeed: the item's own take-over does
    # the rest, handing the enemy the controller below.
    "Psyche Displacer": ("COrvanePsycheDisplacementInventoryItem", [
        "Item Range=300",
        "Need LOS=1",
    ] + use_process("CStrikeTargetAI") + [
    ] + panel("CPsycheDisplacementInfoRenderer", [
        ("Activate Button Pos", at(BUTTON_COLUMN_X, BUTTON_ROWS_Y[0])), ("Activate Button Text", "RELEASE"),
        ("Activate Button Text Pos", PUSH_CAPTION_POS), ("Center Button Pos", at(BUTTON_COLUMN_X, BUTTON_ROWS_Y[1])),
        ("Center Button Text", "JUMP TO"), ("Center Button Text Pos", PUSH_CAPTION_POS),
        ("Percent Pos", at(TEXT_X, TEXT_ROWS_Y[0])), ("Text Pos", at(TEXT_X, TEXT_ROWS_Y[1])),
        ("Text Width", 180)]) + [
        "Energy Use=5",
        "Discharge Action=CExecuteActionWeaponAction", "{", "\tAction=CSucceedAction", "\t{", "\t}", "}",
    ]),
    # What the enemy taken over carries while the displacer holds it: its
    # panel shows the displacer's energy, switches it off and moves the view
    # to the enemy.
    "Psyche Displacement Controller": ("COrvanePsycheControllerInventoryItem", [
    ] + panel("CPsycheControllerInfoRenderer", [
        ("Activate Button Pos", at(BUTTON_COLUMN_X, BUTTON_MIDDLE_Y)), ("Activate Button Text", "RELEASE"),
        ("Activate Button Text Pos", PUSH_CAPTION_POS), ("Percent Pos", at(TEXT_X, TEXT_ROWS_Y[0]))]) + [
    ]),
    # Carried things of the game's kind: the lock takes the key card, the
    # depot sets the beacon down.
    "Key Card": ("", []),
    "Beacon": ("", []),
    # A remote mine: placed where it is aimed, then set off from afar (the
    # panel's button sets off every placed part named as the item).
    "Remote Mine": ("COrvaneRemoteMineInventoryItem", [
        "Item Range=60",
    ] + use_process("CShootWeaponAI") + [
    ] + panel("CDetonateInfoRenderer", [("Detonate Button Pos", at(BUTTON_COLUMN_X, BUTTON_MIDDLE_Y)),
                                        ("Detonate Button Text Pos", PUSH_CAPTION_POS),
                                        ("Detonate Button Text", "DETONATE"),
                                        ("Count Text Pos", at(TEXT_X, TEXT_ROWS_Y[1])),
                                        ("Title Pos", at(TEXT_X, TEXT_ROWS_Y[0]))]) + [
        "Weapon Damage=80",
        "Discharge Action=CExecuteActionWeaponAction", "{", "\tAction=CDropItemAtTargetAction", "\t{",
        "\t\tModel to Create=Remote Mine", "\t\tNew Name=Remote Mine", "\t\tDeploy Sequence=Idle",
        "\t\tTry to find a good spot=0", "\t}", "}",
    ]),
}

# What the item each member is handed holds besides its defaults.
DEFAULT_ITEM_LINES = {"Psyche Displacer": ["\tController Item=Psyche Displacement Controller"]}

# The models the thrown and placed kinds release.
PROJECTILES = {"Grenade": "Crate", "Remote Mine": "Marker", "Blaster": "Crate"}

# The strike radius of a weapon other than the default 10 pixels: a guard's
# faction AI takes it as its weapon's reach, shooting from within it, and an
# energy weapon's beam stops at that length. The blaster's beam reaches as
# far as a member aims it (its item range): at the default its beam would
# die at the muzzle.
STRIKE_RADII = {"Guard Rifle": 160, "Blaster": 400}

# Icons of the game kinds added to the engine's items above.
ITEMS.update({
    "Guard Rifle": ("a guard's rifle", "Fires short beams of energy.", "Primary",
                    [(make_sprites.box(3, 13, 29, 18), (110, 60, 50)), (make_sprites.box(6, 18, 11, 27), (70, 50, 40)),
                     (make_sprites.box(27, 14, 30, 17), (255, 120, 60))]),
    "Grenade": ("a grenade", "Thrown; goes off where it lands.", "Secondary",
                [(make_sprites.circle(16, 18, 9), (70, 100, 60)), (make_sprites.box(13, 5, 19, 10), (150, 150, 150))]),
    "Shield": ("a shield", "Switched on, it spends its charge to keep the holder safe.", "Secondary",
               [(make_sprites.circle(16, 16, 12), (60, 160, 220)), (make_sprites.circle(16, 16, 8), (20, 40, 80))]),
    "Psyche Displacer": ("a psyche displacer", "Takes over the mind of an enemy while its charge lasts.", "Secondary",
                         [(make_sprites.box(6, 10, 26, 22), (120, 60, 160)), (make_sprites.circle(16, 16, 4),
                                                                               (240, 200, 255))]),
    # The panel counts the placed mines by this name, and the detonation
    # sets off the parts of this name: both are the item's own name.
    "Remote Mine": ("Remote Mine", "Placed on the ground and set off from afar.", "Secondary",
                    [(make_sprites.box(6, 14, 26, 24), (90, 80, 60)), (make_sprites.circle(16, 12, 3), (230, 40, 40))]),
    "Psyche Displacement Controller": ("a psyche link", "The mind of a member holds this body for now.", "Secondary",
                                       [(make_sprites.ring(16, 16, 11, 3), (240, 200, 255)),
                                        (make_sprites.circle(16, 16, 4), (120, 60, 160))]),
})


def definition_lines(printable, info, inventory_type, icon_name, default_item=""):
    return [
        "Info Text=" + info,
        "Printable Item Name=" + printable,
        "Place Button=0",
        "Drop Button=1",
        "Disable Button=0",
        "Use Button=0",
        "Deep Storage Button=0",
        "Undefined=0",
        "PowerUp Model=!Unknown Model",
        "Can Only Have One=0",
        "Ingredient 1 Quantity=0",
        "Ingredient 1 Type=!None",
        "Ingredient 2 Quantity=0",
        "Ingredient 2 Type=!None",
        "Ingredient 3 Quantity=0",
        "Ingredient 3 Type=!None",
        "Required Item=!None",
        "Must be discovered fist=0",
        "Icon Image=" + icon_name,
        "Generator Icon Image=" + icon_name,
        "Detail Image=",
        "HUD Image=",
        "Inventory Type=" + inventory_type,
        "Default Inventory Item=" + default_item,
        "HUD Renderer=",
        "Detail Renderer=",
        "Shot Flash=!Unknown Model",
        "Ammunition=!None",
        "Max Shoot Angle=10",
        "Strike Damage=0",
        "Strike Damage Type=Physical",
        "Strike Damage Radius=10",
        "Discharge Sequence=Shoot1",
        "Recover From Discharge=1",
        "Energy=0",
        "Rounds Needed=1",
        "New Shot Action=",
        "Shot Sound=!None.wav",
        "Projectile=!Unknown Model",
        "Num Projectile=Array",
        "{",
        "\tArray Count=0",
        "}",
        "Reuse Delay=0.3",
        "Switch Inventory Sound=!None.wav",
        "Display In Inventory=1",
    ]


def main():
    data = data_folder()
    for name, (printable, info, inventory_type, shapes) in ITEMS.items():
        make_sprites.write(os.path.join(data, "Inventory", "Icon Frames"), name + ".tga", make_sprites.render(shapes))
        if name in GAME_ITEMS:
            item_class, game_lines = GAME_ITEMS[name]
            lines = ["COrvaneInventoryItemDefinition", "{"]
            body = definition_lines(printable, info, inventory_type, name, item_class)
            # The item copied to each member is an object block of its own.
            if item_class:
                at = body.index("Default Inventory Item=" + item_class) + 1
                body[at:at] = ["{"] + DEFAULT_ITEM_LINES.get(name, []) + ["}"]
            if name in STRIKE_RADII:
                body[body.index("Strike Damage Radius=10")] = "Strike Damage Radius=%d" % STRIKE_RADII[name]
            if name in PROJECTILES:
                body[body.index("Projectile=!Unknown Model")] = "Projectile=" + PROJECTILES[name]
            lines += ["\t" + line for line in body + game_lines]
        else:
            lines = ["CInventoryItemDefinition", "{"]
            lines += ["\t" + line for line in definition_lines(printable, info, inventory_type, name)]
        lines.append("}")
        make_sprites.write_text(os.path.join(data, "Inventory", "Item Definitions", name + ".txt"), lines)


if __name__ == "__main__":
    main()
