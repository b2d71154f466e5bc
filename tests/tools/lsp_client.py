"""A small Language Server Protocol client for the tests and the benchmark of `rokuro-script lsp`:
starts the server, frames messages with Content-Length, and collects what it sends."""
import json
import queue
import subprocess
import threading
import time


class LspClient:
    def __init__(self, server, timeout=10.0):
        self.timeout = timeout
        self.process = subprocess.Popen([server, "lsp"], stdin=subprocess.PIPE, stdout=subprocess.PIPE,
                                        stderr=subprocess.PIPE)
        self.messages = queue.Queue()
        self.next_id = 0
        self.diagnostics = {}  # uri -> the last published list
        threading.Thread(target=self._read, daemon=True).start()

    def _read(self):
        out = self.process.stdout
        while True:
            length = None
            while True:
                line = out.readline()
                if not line:
                    self.messages.put(None)
                    return
                line = line.strip()
                if not line:
                    break
                name, _, value = line.partition(b":")
                if name.lower() == b"content-length":
                    length = int(value)
            self.messages.put(json.loads(out.read(length)))

    def send(self, message):
        body = json.dumps(message).encode("utf-8")
        self.process.stdin.write(b"Content-Length: %d\r\n\r\n" % len(body) + body)
        self.process.stdin.flush()

    def send_raw(self, data):
        self.process.stdin.write(data)
        self.process.stdin.flush()

    def notify(self, method, params):
        self.send({"jsonrpc": "2.0", "method": method, "params": params})

    def next_message(self, deadline):
        remaining = deadline - time.monotonic()
        if remaining <= 0:
            raise TimeoutError("the server did not answer in time")
        message = self.messages.get(timeout=remaining)
        if message is None:
            raise EOFError("the server closed its output (status %s)" % self.process.wait(5))
        if message.get("method") == "textDocument/publishDiagnostics":
            self.diagnostics[message["params"]["uri"]] = message["params"]["diagnostics"]
        return message

    def request(self, method, params):
        """The whole response: its result or its error."""
        self.next_id += 1
        self.send({"jsonrpc": "2.0", "id": self.next_id, "method": method, "params": params})
        return self.response(self.next_id)

    def response(self, request_id):
        deadline = time.monotonic() + self.timeout
        while True:
            message = self.next_message(deadline)
            if message.get("id") == request_id and "method" not in message:
                return message

    def wait_diagnostics(self, uri):
        deadline = time.monotonic() + self.timeout
        while True:
            message = self.next_message(deadline)
            if message.get("method") == "textDocument/publishDiagnostics" and message["params"]["uri"] == uri:
                return message["params"]["diagnostics"]

    def initialize(self):
        return self.request("initialize", {"processId": None, "rootUri": None, "capabilities": {}})["result"]

    def open(self, uri, text, version=1):
        self.notify("textDocument/didOpen",
                    {"textDocument": {"uri": uri, "languageId": "rokuro", "version": version, "text": text}})
        return self.wait_diagnostics(uri)

    def change(self, uri, version, changes):
        self.notify("textDocument/didChange", {"textDocument": {"uri": uri, "version": version},
                                               "contentChanges": changes})
        return self.wait_diagnostics(uri)

    def close(self):
        """Shutdown and exit; the server's exit status."""
        self.request("shutdown", None)
        self.notify("exit", None)
        status = self.process.wait(self.timeout)
        self.process.stdin.close()
        self.process.stdout.close()
        self.process.stderr.close()
        return status


def utf16_length(text):
    return len(text.encode("utf-16-le")) // 2


def position_of(text, needle, occurrence=0, offset=0):
    """The protocol's position of the start of a needle (plus offset characters) in a text."""
    at = -1
    for _ in range(occurrence + 1):
        at = text.index(needle, at + 1)
    at += offset
    line = text.count("\n", 0, at)
    line_start = text.rfind("\n", 0, at) + 1
    return {"line": line, "character": utf16_length(text[line_start:at])}
