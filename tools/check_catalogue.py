#!/usr/bin/env python3
"""Sanity checks for the built-in model catalogue table.

Reads app/model_catalogue_table.cpp (or the path given as the first
argument) and verifies the row count, the archive names, the GBK length of
every label, the expected duplicates and a set of well-known rows.
Exits with status 1 and a message on the first batch of failures.
"""

import collections
import os
import re
import sys

ROW_COUNT = 561
LABEL_MIN_BYTES = 4
LABEL_MAX_BYTES = 33
DISTINCT_LABELS = 556

FIRST_NAME = "sprite_character_swordman_effect.NPK"
LAST_NAME = "sprite_character_mage_atequipment_face.NPK"
TRAILING_BLANK_NAME_ROW = 173
REPEATED_NAME = "sprite_character_mage_effect_summonmonsteraura.NPK"
REPEATED_NAME_ROWS = [323, 324]

# Labels that appear more than once, with their exact counts.
REPEATED_LABELS = {
    "男格斗-技能": 3,
    "神枪手-EX技能": 3,
    "元素 - 光电冰墙特效": 2,
}
REPEATED_LABEL_ROWS = {"元素 - 光电冰墙特效": [341, 348]}

# The only labels allowed to carry a trailing blank.
TRAILING_BLANK_LABEL_ROWS = {243, 311}

# Rows whose labels are fixed.
KNOWN_ROWS = {
    1: "鬼剑士技能特效",
    2: "鬼神 - 狂暴的布拉修",
    24: "剑魂 - 极·鬼剑术-暴风式",
    47: "鬼剑士-时装-腰部",
    56: "鬼剑士职业特征",
    57: "光剑",
    58: "短剑 - 骨剑",
    67: "女格斗家技能特效",
    68: "女格斗-武术 - 寸拳",
    99: "女格斗-时装-腰部",
    108: "女格斗家职业特征",
    109: "女格斗家武器-猫爪",
    110: "男女格斗家武器-机械臂铠",
    113: "女格斗家武器-猫手套",
    119: "男格斗家技能特效",
    123: "男格斗-念气-念兽：猛虎震地",
    169: "男格斗-技能",
    173: "男格斗-念气 - 念之战矛",
    192: "神枪手技能特效",
    193: "其他 - 各种子弹",
    208: "战术 - 手雷 - 投掷",
    221: "大枪 - 重火器",
    226: "机械 - Ex-S毒蛇炮",
    231: "机械-修复者格莱/神力雷克斯",
    242: "神枪手-EX技能",
    243: "大枪 - 寒冰喷射器 ",
    251: "男枪手-时装-腰部",
    261: "女枪手职业特征",
    262: "男女枪手武器-自动",
    267: "女枪-大枪-远古粒子炮",
    285: "魔道 - 驱散魔法",
    286: "魔法师技能特效",
    311: "战斗 - 炫纹融合 ",
    323: "召唤 - 召唤光环",
    324: "召唤 - 召唤兽狂化",
    330: "召唤 - 卡西亚斯出现效果",
    341: "元素 - 光电冰墙特效",
    348: "元素 - 光电冰墙特效",
    349: "女魔法师-时装-腰部",
    359: "男女魔法师-武器-扫把",
    364: "通用 - 魔法球",
    417: "男法师-时装-腰部",
    426: "大叔-技能-特效",
    427: "驱魔 - 空斩打特效",
    500: "驱魔师-职业特征",
    501: "蓝拳-部分职业特征",
    502: "大叔-武器-战斧",
    507: "暗影使者技能特效",
    508: "死灵 - 巴拉克的野心",
    522: "忍法：飞鼠",
    546: "暗夜使者-武器-匕首",
    549: "界面-通关界面",
    550: "界面-进图背景",
    551: "界面-城镇图片背景",
    552: "界面-血槽",
    553: "界面-地图",
    554: "界面-读取界面-章节名",
    555: "界面-属性栏",
    556: "界面-2级密码",
    557: "界面-角色选择画面",
    558: "界面-怪物血槽",
    559: "界面-聊天框",
    560: "界面-伤害字体",
    561: "男法师-时装-脸部(2)",
}

ROW_RE = re.compile(r'\{\s*"([^"\\]*)"\s*,\s*"([^"\\]*)"\s*\}\s*,?')
TABLE_RE = re.compile(
    r"ModelCatalogue\s*\[\s*ModelCatalogueRowCount\s*\]\s*=\s*\{(.*?)\n\};",
    re.S)


def strip_comments(text):
    # Only whole-line comments are used inside the table; drop them so that
    # a stray quote in a comment cannot be taken for a row.
    return "\n".join(line for line in text.split("\n")
                     if not line.lstrip().startswith("//"))


def gbk_len(label):
    return len(label.encode("gbk"))


def load_rows(path):
    with open(path, "rb") as f:
        raw = f.read()
    try:
        text = raw.decode("utf-8")
    except UnicodeDecodeError as e:
        sys.exit("%s: not valid UTF-8 (%s)" % (path, e))
    m = TABLE_RE.search(text)
    if not m:
        sys.exit("%s: ModelCatalogue table not found" % path)
    body = strip_comments(m.group(1))
    rows = ROW_RE.findall(body)
    leftover = ROW_RE.sub("", body).strip()
    if leftover:
        sys.exit("%s: unparsed text in table: %r" % (path, leftover[:80]))
    return rows


def check(rows):
    errors = []
    err = errors.append

    if len(rows) != ROW_COUNT:
        err("expected %d rows, found %d" % (ROW_COUNT, len(rows)))
        return errors

    names = [r[0] for r in rows]
    labels = [r[1] for r in rows]

    # Archive names.
    if names[0] != FIRST_NAME:
        err("row 1 name is %r, expected %r" % (names[0], FIRST_NAME))
    if names[-1] != LAST_NAME:
        err("row %d name is %r, expected %r" % (ROW_COUNT, names[-1], LAST_NAME))
    for i, name in enumerate(names, 1):
        if i == TRAILING_BLANK_NAME_ROW:
            if not name.endswith(".NPK "):
                err("row %d name %r must end with '.NPK '" % (i, name))
        elif not name.endswith(".NPK"):
            err("row %d name %r does not end with '.NPK'" % (i, name))
        if i != TRAILING_BLANK_NAME_ROW and name != name.strip():
            err("row %d name %r has stray blanks" % (i, name))
        if not name.isascii():
            err("row %d name %r is not ASCII" % (i, name))
    name_counts = collections.Counter(names)
    if len(name_counts) != ROW_COUNT - 1:
        err("expected %d distinct names, found %d"
            % (ROW_COUNT - 1, len(name_counts)))
    for name, n in name_counts.items():
        if n > 1 and name != REPEATED_NAME:
            err("name %r appears %d times" % (name, n))
    rep_rows = [i for i, name in enumerate(names, 1) if name == REPEATED_NAME]
    if rep_rows != REPEATED_NAME_ROWS:
        err("%r found on rows %s, expected %s"
            % (REPEATED_NAME, rep_rows, REPEATED_NAME_ROWS))

    # Labels: encoding and length.
    for i, label in enumerate(labels, 1):
        try:
            n = gbk_len(label)
        except UnicodeEncodeError as e:
            err("row %d label %r is not GBK-encodable (%s)" % (i, label, e))
            continue
        if not LABEL_MIN_BYTES <= n <= LABEL_MAX_BYTES:
            err("row %d label %r is %d GBK bytes (allowed %d-%d)"
                % (i, label, n, LABEL_MIN_BYTES, LABEL_MAX_BYTES))
        if i in TRAILING_BLANK_LABEL_ROWS:
            if not (label.endswith(" ") and not label.endswith("  ")
                    and label == label.lstrip()):
                err("row %d label %r must end with exactly one blank"
                    % (i, label))
        elif label != label.strip():
            err("row %d label %r has leading or trailing blanks" % (i, label))
        if any(ord(c) < 0x20 for c in label):
            err("row %d label %r contains control characters" % (i, label))

    # Labels: duplicates.
    label_counts = collections.Counter(labels)
    if len(label_counts) != DISTINCT_LABELS:
        err("expected %d distinct labels, found %d"
            % (DISTINCT_LABELS, len(label_counts)))
    for label, n in label_counts.items():
        want = REPEATED_LABELS.get(label, 1)
        if n != want:
            err("label %r appears %d times, expected %d" % (label, n, want))
    for label, want in REPEATED_LABELS.items():
        if label not in label_counts:
            err("label %r is missing (expected %d times)" % (label, want))
    for label, want_rows in REPEATED_LABEL_ROWS.items():
        got = [i for i, lab in enumerate(labels, 1) if lab == label]
        if got != want_rows:
            err("label %r found on rows %s, expected %s" % (label, got, want_rows))

    # Fixed rows.
    for row, want in sorted(KNOWN_ROWS.items()):
        if labels[row - 1] != want:
            err("row %d label is %r, expected %r" % (row, labels[row - 1], want))

    return errors


def main():
    here = os.path.dirname(os.path.abspath(__file__))
    default = os.path.join(here, os.pardir, "app", "model_catalogue_table.cpp")
    path = sys.argv[1] if len(sys.argv) > 1 else os.path.normpath(default)
    errors = check(load_rows(path))
    if errors:
        for e in errors:
            print("check_catalogue: " + e, file=sys.stderr)
        print("check_catalogue: %d problem(s) in %s" % (len(errors), path),
              file=sys.stderr)
        return 1
    print("check_catalogue: %s OK (%d rows)" % (path, ROW_COUNT))
    return 0


if __name__ == "__main__":
    sys.exit(main())
