"""The language check finds what it is there to find, on small trees of its own."""

import pathlib
import tempfile
import textwrap
import unittest

import check_languages

TAGGING_CODE = r'''
namespace {
// GetText("Commented out") must not count.
void tagControl(QObject *control, const QString &name)
{
    control->setObjectName(name);
    control->setProperty("tag", QStringLiteral("frmMain.") + name);
}
}

QAction *frmMain::addItem(QMenu *menu, const QString &name, const QString &caption)
{
    QAction *item = menu->addAction(caption);
    tagControl(item, name);
    return item;
}

void frmMain::build()
{
    setObjectName(QStringLiteral("frmMain"));
    QMenu *file = menuBar()->addMenu(QStringLiteral("&File"));
    tagControl(file, QStringLiteral("mnuFile"));
    addItem(file, QStringLiteral("mnuFileOpen"), QStringLiteral("&Open"));
    label->setProperty("tag", "frmMain.lblNodeList");
    list->addItem(QStringLiteral("not a tag"));
    const QString title = GetText(QStringLiteral("Open Diagram"));
    prompt(GetText(QStringLiteral("Enter new name for node" ":")));
}
'''

GOOD_ITEMS = {
    "frmMain": "Talvora",
    "frmMain.lblNodeList": "Current &node",
    "frmMain.mnuFile": "&File",
    "frmMain.mnuFileOpen": "&Open",
    "Open Diagram": "Open Diagram",
    "Enter new name for node:": "Enter new name for node:",
}


def languages_xml(sections):
    parts = ['<?xml version="1.0" encoding="UTF-8"?>\n<languages>']
    for name, items in sections.items():
        parts.append('<language name="%s" font="DejaVu Sans" charset="0">' % name)
        for key, text in items.items():
            parts.append('<item key="%s">%s</item>' % (key, text.replace("&", "&amp;")))
        parts.append("</language>")
    parts.append("</languages>")
    return "\n".join(parts)


class CheckLanguagesTest(unittest.TestCase):
    def setUp(self):
        self.folder = tempfile.TemporaryDirectory()
        self.root = pathlib.Path(self.folder.name)
        (self.root / "src" / "mainwindow").mkdir(parents=True)
        self.write_source(TAGGING_CODE)

    def tearDown(self):
        self.folder.cleanup()

    def write_source(self, code, name="frmmain.cpp"):
        (self.root / "src" / "mainwindow" / name).write_text(textwrap.dedent(code), encoding="utf-8")

    def run_check(self, changes=None, drop=None):
        sections = {}
        for language in check_languages.LANGUAGES:
            items = dict(GOOD_ITEMS)
            items.update((changes or {}).get(language, {}))
            for key in (drop or {}).get(language, []):
                items.pop(key)
            sections[language] = items
        path = self.root / "languages.xml"
        path.write_text(languages_xml(sections), encoding="utf-8")
        problems, warnings, used, _ = check_languages.check(str(self.root / "src"), str(path))
        return problems, warnings, used

    def test_a_consistent_tree_passes_and_every_kind_of_key_is_found(self):
        problems, warnings, used = self.run_check()
        self.assertEqual(problems, [])
        self.assertEqual(warnings, [])
        self.assertEqual(set(used), set(GOOD_ITEMS))

    def test_a_key_missing_from_one_language_is_reported_for_each_way_of_using_it(self):
        for key in GOOD_ITEMS:
            with self.subTest(key=key):
                problems, _, _ = self.run_check(drop={"Dutch": [key]})
                self.assertTrue(any(p.startswith("Dutch: no entry for %r, used in" % key) for p in problems), problems)

    def test_a_key_of_new_code_is_found_as_the_code_grows(self):
        self.write_source('void frmFind::build() { tagControl(box, QStringLiteral("chkNodes")); }\n'
                          'namespace { void tagControl(QObject *c, const QString &n)'
                          ' { c->setProperty("tag", QStringLiteral("frmFind.") + n); } }', "frmfind.cpp")
        problems, _, used = self.run_check()
        self.assertIn("frmFind.chkNodes", used)
        self.assertNotIn("frmMain.chkNodes", used, "a file's own helper wins over one of the same name elsewhere")
        self.assertTrue(any("no entry for 'frmFind.chkNodes'" in p for p in problems))

    def test_access_keys_must_be_unique_in_a_window_and_in_a_menu(self):
        cases = {
            "label against a menu of the menu bar": {"frmMain.lblNodeList": "&File list"},
            "two items of one menu": {"frmMain.mnuFileOpen": "&First"},
        }
        for name, change in cases.items():
            with self.subTest(name):
                items = dict(change)
                if "frmMain.mnuFileOpen" in change:
                    items["frmMain.mnuFileSave"] = "&Fetch"
                problems, _, _ = self.run_check(changes={"German": items})
                self.assertTrue(any(p.startswith("German: access key 'f'") for p in problems), problems)

    def test_a_clash_with_a_hidden_item_is_only_a_warning(self):
        items = {"frmMain.mnuFileNew": "&Open new"}
        problems, warnings, _ = self.run_check(changes={language: items for language in check_languages.LANGUAGES})
        self.assertEqual(problems, [])
        self.assertTrue(any("access key 'o'" in w for w in warnings), warnings)

    def test_translations_keep_the_access_key_marker_of_english(self):
        problems, _, _ = self.run_check(changes={"Italian": {"frmMain.mnuFile": "File"}})
        self.assertTrue(any(p.startswith("Italian: 'frmMain.mnuFile' lacks an access key") for p in problems), problems)
        problems, _, _ = self.run_check(changes={"Italian": {"frmMain.lblNodeList": "&Nodo &corrente"}})
        self.assertTrue(any("has 2 access keys" in p for p in problems), problems)

    def test_an_english_message_reads_as_its_key(self):
        problems, _, _ = self.run_check(changes={"English": {"Open Diagram": "Open a diagram"}})
        self.assertTrue(any(p.startswith("English: message 'Open Diagram'") for p in problems), problems)

    def test_malformed_sections_are_reported(self):
        path = self.root / "languages.xml"
        path.write_text('<languages><language name="English" font="DejaVu Sans" charset="x">'
                        '<item key="a">1</item><item key="a">2</item><item>3</item></language></languages>',
                        encoding="utf-8")
        problems, _, _, _ = check_languages.check(str(self.root / "src"), str(path))
        for expected in ("charset 'x'", "key 'a' repeated", "an item has no key", "no German section"):
            self.assertTrue(any(expected in p for p in problems), (expected, problems))
        path.write_text("<languages><language", encoding="utf-8")
        problems, _, _, _ = check_languages.check(str(self.root / "src"), str(path))
        self.assertTrue(problems)

    def test_access_key_reading(self):
        self.assertEqual(check_languages.access_key("Connec&tion Info"), ("t", 1))
        self.assertEqual(check_languages.access_key("Fish && &Chips"), ("c", 1))
        self.assertEqual(check_languages.access_key("Ö&ffnen"), ("f", 1))
        self.assertEqual(check_languages.access_key("Cancel"), (None, 0))


if __name__ == "__main__":
    unittest.main()
