// rokuro-script lsp: a language server on standard input and output. Messages are JSON-RPC, each
// framed by a Content-Length header; documents are kept whole and checked again after each change
// (whole or incremental), and the findings published at once.
#include <cstdio>
#include <iostream>
#include <map>
#include <optional>
#include <string>

#include "lsp_features.h"
#include "runtime_commands.h"
#include "subcommand.h"

namespace rokuro {

namespace {

// The JSON-RPC error codes the server answers with.
constexpr int kParseError = -32700;
constexpr int kInvalidRequest = -32600;
constexpr int kMethodNotFound = -32601;
constexpr int kInvalidParams = -32602;
constexpr int kServerNotInitialized = -32002;

// A message larger than this is no editor's: the server reads past it and answers nothing.
constexpr size_t kMessageSizeLimit = 64 * 1024 * 1024;

// The body of the next message; nothing at the end of the input. A header block without a length,
// or one too large, yields an empty body, which fails to parse and is answered as a parse error.
std::optional<std::string> ReadMessage(std::istream& in) {
  size_t length = 0;
  bool headers = false;
  for (std::string line; std::getline(in, line);) {
    if (!line.empty() && line.back() == '\r') line.pop_back();
    if (line.empty()) {
      if (!headers) continue;
      if (length > kMessageSizeLimit) {
        in.ignore(static_cast<std::streamsize>(length));
        return std::string();
      }
      std::string body(length, '\0');
      in.read(body.data(), static_cast<std::streamsize>(length));
      body.resize(static_cast<size_t>(in.gcount()));
      return body;
    }
    headers = true;
    constexpr std::string_view kLength = "content-length:";
    if (line.size() > kLength.size()) {
      std::string name = line.substr(0, kLength.size());
      for (char& c : name) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
      if (name == kLength) length = std::strtoull(line.c_str() + kLength.size(), nullptr, 10);
    }
  }
  return std::nullopt;
}

void WriteMessage(const Json& message) {
  // Text from the script that is no valid UTF-8 is replaced rather than refused.
  const std::string body = message.dump(-1, ' ', false, Json::error_handler_t::replace);
  std::cout << "Content-Length: " << body.size() << "\r\n\r\n" << body;
  std::cout.flush();
}

class Server {
 public:
  explicit Server(std::span<const CommandRow> rows) : language_(rows) {}

  // Serves until `exit` or the end of the input; the process's exit status.
  int Run() {
    while (const std::optional<std::string> body = ReadMessage(std::cin)) {
      const Json message = Json::parse(*body, nullptr, false);
      if (message.is_discarded() || !message.is_object()) {
        Error(nullptr, kParseError, "the message is no JSON object");
        continue;
      }
      if (!Handle(message)) return shutDown_ ? 0 : 1;
    }
    return shutDown_ ? 0 : 1;
  }

 private:
  // False at `exit`.
  bool Handle(const Json& message) {
    const auto method = message.find("method");
    const auto id = message.find("id");
    const Json requestId = id == message.end() ? Json() : *id;
    if (method == message.end() || !method->is_string()) {
      if (id != message.end()) Error(requestId, kInvalidRequest, "no method");
      return true;  // a response to a request of ours: the server makes none
    }
    const std::string name = *method;
    if (name == "exit") return false;
    const Json params = message.value("params", Json::object());
    try {
      if (id == message.end()) {
        Notification(name, params);
      } else if (!initialized_ && name != "initialize") {
        Error(requestId, kServerNotInitialized, "initialize first");
      } else {
        Request(requestId, name, params);
      }
    } catch (const Json::exception& e) {
      if (id != message.end()) Error(requestId, kInvalidParams, e.what());
    }
    return true;
  }

  void Request(const Json& id, const std::string& method, const Json& params) {
    if (method == "initialize") {
      initialized_ = true;
      return Reply(id, Capabilities());
    }
    if (method == "shutdown") {
      shutDown_ = true;
      return Reply(id, nullptr);
    }
    OpenDocument* document = nullptr;
    std::string uri;
    if (params.contains("textDocument")) {
      uri = params.at("textDocument").at("uri").get<std::string>();
      const auto found = documents_.find(uri);
      if (found != documents_.end()) document = &found->second;
    }
    const bool positioned = params.contains("position");
    const LspPosition at = positioned ? PositionFrom(params.at("position")) : LspPosition{};
    if (method == "textDocument/hover") return Reply(id, document ? Hover(*document, language_, at) : Json());
    if (method == "textDocument/completion") {
      return Reply(id, document ? Completion(*document, language_, at) : Json());
    }
    if (method == "textDocument/signatureHelp") {
      return Reply(id, document ? SignatureHelp(*document, language_, at) : Json());
    }
    if (method == "textDocument/definition") return Reply(id, document ? Definition(*document, uri, at) : Json());
    if (method == "textDocument/references") {
      const bool declaration = params.value("context", Json::object()).value("includeDeclaration", true);
      return Reply(id, document ? References(*document, uri, at, declaration) : Json::array());
    }
    if (method == "textDocument/documentSymbol")
      return Reply(id, document ? DocumentSymbols(*document) : Json::array());
    if (method == "textDocument/codeAction") {
      return Reply(id, document ? CodeActions(*document, uri, params.at("range")) : Json::array());
    }
    Error(id, kMethodNotFound, "no such method: " + method);
  }

  void Notification(const std::string& method, const Json& params) {
    if (method == "textDocument/didOpen") {
      const Json& item = params.at("textDocument");
      const std::string uri = item.at("uri");
      OpenDocument& document = documents_[uri];
      document.text.ReplaceAll(item.at("text").get<std::string>());
      document.version = item.value("version", 0);
      Publish(uri, document);
    } else if (method == "textDocument/didChange") {
      const std::string uri = params.at("textDocument").at("uri");
      const auto found = documents_.find(uri);
      if (found == documents_.end()) return;
      OpenDocument& document = found->second;
      for (const Json& change : params.at("contentChanges")) {
        if (change.contains("range")) {
          const Json& range = change.at("range");
          document.text.Replace(PositionFrom(range.at("start")), PositionFrom(range.at("end")),
                                change.at("text").get<std::string>());
        } else {
          document.text.ReplaceAll(change.at("text").get<std::string>());
        }
      }
      document.version = params.at("textDocument").value("version", document.version + 1);
      Publish(uri, document);
    } else if (method == "textDocument/didClose") {
      const std::string uri = params.at("textDocument").at("uri");
      documents_.erase(uri);
      WriteMessage({{"jsonrpc", "2.0"},
                    {"method", "textDocument/publishDiagnostics"},
                    {"params", {{"uri", uri}, {"diagnostics", Json::array()}}}});
    }
    // Other notifications (initialized, didSave, $/cancelRequest, settings) change nothing here.
  }

  // Checks the document as it now stands and publishes its findings.
  void Publish(const std::string& uri, OpenDocument& document) {
    document.analysis = Analyse(document.text.Text(), language_.commands, language_.rows);
    WriteMessage({{"jsonrpc", "2.0"},
                  {"method", "textDocument/publishDiagnostics"},
                  {"params", {{"uri", uri}, {"version", document.version}, {"diagnostics", Diagnostics(document)}}}});
  }

  static Json Capabilities() {
    return {{"capabilities",
             {{"positionEncoding", "utf-16"},
              {"textDocumentSync", {{"openClose", true}, {"change", 2}}},
              {"hoverProvider", true},
              {"completionProvider", {{"triggerCharacters", {"\"", "(", ","}}}},
              {"signatureHelpProvider", {{"triggerCharacters", {"(", ","}}}},
              {"definitionProvider", true},
              {"referencesProvider", true},
              {"documentSymbolProvider", true},
              {"codeActionProvider", {{"codeActionKinds", {"quickfix"}}}}}},
            {"serverInfo", {{"name", "rokuro-script lsp"}, {"version", ROKURO_VERSION}}}};
  }

  static void Reply(const Json& id, Json result) {
    WriteMessage({{"jsonrpc", "2.0"}, {"id", id}, {"result", std::move(result)}});
  }
  static void Error(const Json& id, int code, const std::string& message) {
    WriteMessage({{"jsonrpc", "2.0"}, {"id", id}, {"error", {{"code", code}, {"message", message}}}});
  }

  LanguageData language_;
  std::map<std::string, OpenDocument> documents_;
  bool initialized_ = false;
  bool shutDown_ = false;
};

}  // namespace

int LspCommand(Arguments arguments) {
  if (!arguments.empty() && !(arguments.size() == 1 && arguments[0] == "--stdio")) return UsageError("lsp [--stdio]");
  std::ios::sync_with_stdio(false);
  return Server(RuntimeCommandRows()).Run();
}

}  // namespace rokuro
