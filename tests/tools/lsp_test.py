"""rokuro-script lsp as an editor drives it: a document with planted mistakes gives its findings as
diagnostics at the right UTF-16 positions, with the "did you mean" hint as a quick fix; hover and
signature help come from the reference; completion offers what the place allows; definition,
references and symbols follow the sections and arrays; every change (whole or incremental) is checked
again; and the engine's fuzz corpus, sent as changes, neither crashes nor hangs the server.

    lsp_test.py ROKURO_SCRIPT FUZZ_CORPUS_DIR...
"""
import os
import random
import sys
import unittest

sys.path.insert(0, os.path.dirname(__file__))
from lsp_client import LspClient, position_of, utf16_length  # noqa: E402

SERVER = None
CORPORA = []
URI = "file:///work/planted.rks"

# The mistakes: a misspelt command after a text whose characters take 1 and 2 UTF-16 code units (the
# emoji has no code page 932 form either), a call of a missing section, an unknown value function.
SCRIPT = """// 試験用のスクリプト
CREATE{
\tSetWinSize(300, 200);
\tData("grid", 4, 4);
\tCreateControl(1, "OK", "okButton", 10, 10, 80, 24);
\tMenu("&File");
\tPopupMenu("Open");
}
INIT{
\tSetCaption("テスト😀"); SetWinSiz(100, 100);
\tgrid(1, 1) = 5;
\tcall("Opne");
\tDlgBox("Find");
}
Open{
\tx = grid(1, 1) + MOUSE_X + Sqr(4);
\tBox(0, 0, x, 10, 0, 7);
}
okButton{
\tcall("Open");
}
FindCREATE{
\tSetWinSize(300, 60);
\tCreateControl(101, "", "FindText", 10, 10, 200, 24);
}
FindINIT{
\tSetEditText("FindText", "");
}
FindText{
}
"""


def labels(completion):
    return {item["label"] for item in completion["result"]["items"]}


class LanguageServerTest(unittest.TestCase):
    def setUp(self):
        self.client = LspClient(SERVER)
        self.capabilities = self.client.initialize()["capabilities"]
        self.diagnostics = self.client.open(URI, SCRIPT)

    def tearDown(self):
        self.assertEqual(self.client.close(), 0)

    def at(self, needle, occurrence=0, offset=0):
        return {"textDocument": {"uri": URI}, "position": position_of(SCRIPT, needle, occurrence, offset)}

    def finding(self, word):
        found = [d for d in self.diagnostics if word in d["message"]]
        self.assertTrue(found, "no diagnostic names %s: %s" % (word, [d["message"] for d in self.diagnostics]))
        return found[0]

    def test_diagnostics_at_utf16_positions_with_the_hint_as_quick_fix(self):
        self.assertEqual(self.capabilities["textDocumentSync"]["change"], 2)
        unknown = self.finding("SetWinSiz")
        self.assertEqual(unknown["severity"], 1)
        start = position_of(SCRIPT, "SetWinSiz(")
        self.assertEqual(unknown["range"]["start"], start)
        self.assertEqual(unknown["range"]["end"], {"line": start["line"], "character": start["character"] + 9})
        lost = [d for d in self.diagnostics if "code page 932" in d["message"]]
        self.assertEqual([d["range"]["start"] for d in lost], [position_of(SCRIPT, "😀")])
        self.finding("Opne")
        self.finding("Sqr")

        actions = self.client.request("textDocument/codeAction", {
            "textDocument": {"uri": URI}, "range": unknown["range"], "context": {"diagnostics": [unknown]}})["result"]
        edits = [edit for action in actions for edit in action["edit"]["changes"][URI]]
        self.assertIn({"range": unknown["range"], "newText": "SetWinSize"}, edits)

    def test_changes_whole_and_incremental_are_checked_again(self):
        start = position_of(SCRIPT, "SetWinSiz(", offset=9)
        fixed = self.client.change(URI, 2, [{"range": {"start": start, "end": start}, "text": "e"}])
        self.assertFalse([d for d in fixed if "SetWinSiz" in d["message"]])
        self.assertEqual(len(fixed), len(self.diagnostics) - 1)
        # A whole text, then a change inside a line after a surrogate pair.
        whole = self.client.change(URI, 3, [{"text": "CREATE{}\nINIT{x=\"😀\";Bx(1);}\n"}])
        self.assertTrue([d for d in whole if "Bx" in d["message"]])
        bx = {"line": 1, "character": len("INIT{x=\"") + 2 + len("\";")}
        renamed = self.client.change(URI, 4, [{"range": {"start": bx, "end": {"line": 1, "character": bx["character"] + 2}},
                                               "text": "Beep"}])
        self.assertFalse([d for d in renamed if "unknown command" in d["message"]], renamed)

    def test_hover_and_signature_help_come_from_the_reference(self):
        hover = self.client.request("textDocument/hover", self.at("SetWinSize(300, 200)", offset=3))["result"]
        self.assertIn("SetWinSize(width, height)", hover["contents"]["value"])
        self.assertIn("client area", hover["contents"]["value"])
        self.assertIn("Errors:", hover["contents"]["value"])
        variable = self.client.request("textDocument/hover", self.at("MOUSE_X"))["result"]
        self.assertIn("mouse position", variable["contents"]["value"])
        self.assertIsNone(self.client.request("textDocument/hover", self.at("okButton{", offset=2))["result"])
        event = self.client.request("textDocument/hover", self.at("FindINIT{", offset=5))["result"]
        self.assertIn("`INIT` (event)", event["contents"]["value"])

        signature = self.client.request("textDocument/signatureHelp", self.at("Box(0, 0, x", offset=10))["result"]
        self.assertEqual(signature["signatures"][0]["label"].split("(")[0], "Box")
        self.assertEqual(signature["activeParameter"], 2)

    def test_completion_offers_what_each_place_allows(self):
        create = labels(self.client.request("textDocument/completion", self.at("\tData(")))
        self.assertIn("CreateControl", create)
        self.assertIn("loop", create)
        self.assertNotIn("Box", create)
        self.assertNotIn("call", create)

        run_time = labels(self.client.request("textDocument/completion", self.at("\tBox(")))
        self.assertIn("Box", run_time)
        self.assertIn("call", run_time)
        self.assertIn("x", run_time)
        self.assertNotIn("CreateControl", run_time)

        dialog_create = labels(self.client.request("textDocument/completion", self.at("\tCreateControl(101")))
        self.assertIn("CreateControl", dialog_create)
        self.assertNotIn("Menu", dialog_create)

        expression = labels(self.client.request("textDocument/completion", self.at("grid(1, 1) + ", offset=13)))
        self.assertIn("MOUSE_X", expression)
        self.assertIn("grid", expression)
        self.assertNotIn("Box", expression)

        quoted = labels(self.client.request("textDocument/completion", self.at("call(\"Open", offset=6)))
        self.assertTrue({"Open", "okButton", "FindCREATE"} <= quoted, quoted)
        controls = labels(self.client.request("textDocument/completion", self.at("SetEditText(\"", offset=13)))
        self.assertEqual(controls, {"okButton", "FindText"})

        outside = labels(self.client.request("textDocument/completion", self.at("okButton{", offset=0)))
        self.assertTrue({"PAINT", "TIMER", "FindPAINT"} <= outside, outside)
        self.assertNotIn("INIT", outside)

    def test_definition_references_and_symbols(self):
        def line_of(result):
            return result["range"]["start"]["line"]
        definition = self.client.request("textDocument/definition", self.at("call(\"Open", offset=7))["result"]
        self.assertEqual(line_of(definition), position_of(SCRIPT, "Open{")["line"])
        element = self.client.request("textDocument/definition", self.at("grid(1, 1) +", offset=1))["result"]
        self.assertEqual(element["range"]["start"], position_of(SCRIPT, "grid"))
        dialog = self.client.request("textDocument/definition", self.at("DlgBox(\"Find", offset=9))["result"]
        self.assertEqual(line_of(dialog), position_of(SCRIPT, "FindCREATE{")["line"])

        params = self.at("Open{", offset=1)
        params["context"] = {"includeDeclaration": True}
        references = self.client.request("textDocument/references", params)["result"]
        self.assertEqual([r["range"]["start"] for r in references],
                         [position_of(SCRIPT, "Open\""), position_of(SCRIPT, "Open{"), position_of(SCRIPT, "Open\"", 1)])
        params = self.at("grid", 1)
        params["context"] = {"includeDeclaration": False}
        self.assertEqual(len(self.client.request("textDocument/references", params)["result"]), 2)

        symbols = self.client.request("textDocument/documentSymbol", {"textDocument": {"uri": URI}})["result"]
        self.assertEqual([s["name"] for s in symbols], ["CREATE", "INIT", "Open", "okButton", "Find", "FindText"])
        find = symbols[4]
        self.assertEqual([c["name"] for c in find["children"]], ["FindCREATE", "FindINIT"])
        self.assertEqual(find["range"]["start"]["line"], position_of(SCRIPT, "FindCREATE")["line"])

    def test_bad_messages_are_answered_and_the_server_goes_on(self):
        self.client.send_raw(b"Content-Length: 9\r\n\r\n{not json")
        self.assertEqual(self.client.response(None)["error"]["code"], -32700)
        self.assertEqual(self.client.request("no/such/method", {})["error"]["code"], -32601)
        self.assertEqual(self.client.request("textDocument/hover", {"textDocument": {}})["error"]["code"], -32602)
        hover = self.client.request("textDocument/hover", {"textDocument": {"uri": "file:///unopened.rks"},
                                                           "position": {"line": 0, "character": 0}})
        self.assertIsNone(hover["result"])


class FuzzCorpusTest(unittest.TestCase):
    """Every file of the engine's fuzz corpus, as a whole change and as pieces inserted at random
    places, then requests at random positions: each is answered, and the server shuts down cleanly."""

    def test_corpus_as_document_changes(self):
        files = sorted(os.path.join(corpus, f) for corpus in CORPORA for f in os.listdir(corpus))
        self.assertGreater(len(files), 10)
        client = LspClient(SERVER, timeout=30)
        client.initialize()
        client.open(URI, "")
        randomness = random.Random(932)
        version = 1
        for name in files:
            with open(name, "rb") as f:
                text = f.read().decode("cp932", errors="replace")
            version += 1
            client.change(URI, version, [{"text": text}])
            lines = text.split("\n")
            for _ in range(3):
                line = randomness.randrange(len(lines) + 2)
                character = randomness.randrange(utf16_length(lines[line]) + 3 if line < len(lines) else 5)
                position = {"line": line, "character": character}
                piece = text[randomness.randrange(len(text) + 1):][:randomness.randrange(40)]
                version += 1
                client.change(URI, version, [{"range": {"start": position, "end": position}, "text": piece}])
                for method in ("hover", "completion", "signatureHelp", "definition", "references"):
                    answer = client.request("textDocument/" + method,
                                            {"textDocument": {"uri": URI}, "position": position,
                                             "context": {"includeDeclaration": True}})
                    self.assertNotIn("error", answer, (name, method, position))
                self.assertNotIn("error", client.request("textDocument/documentSymbol", {"textDocument": {"uri": URI}}))
        self.assertEqual(client.close(), 0)


if __name__ == "__main__":
    SERVER, CORPORA = sys.argv[1], sys.argv[2:]
    unittest.main(argv=sys.argv[:1], verbosity=2)
