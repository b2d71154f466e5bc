# Writes docs/reference.md into a C++ source as one raw string, so that the author's tools (the
# language server's hover and signature help) and the reference's own test read the same text: the
# reference is the one source, taken at each build.
#
#   cmake -DREFERENCE=docs/reference.md -DOUTPUT=reference_text.cpp -P embed_reference.cmake
file(READ "${REFERENCE}" text)
set(delimiter "rokuro_reference")
string(FIND "${text}" ")${delimiter}\"" clash)
if(NOT clash EQUAL -1)
  message(FATAL_ERROR "${REFERENCE} holds the text that ends the raw string it is embedded in")
endif()
set(source "// Generated from docs/reference.md by tools/embed_reference.cmake: edit the reference.\n")
string(APPEND source "#include \"tools/reference_entries.h\"\n\nnamespace rokuro {\n\n")
string(APPEND source "std::string_view ReferenceText() {\n  static constexpr char kText[] = R\"${delimiter}(")
string(APPEND source "${text})${delimiter}\";\n  return {kText, sizeof kText - 1};\n}\n\n}  // namespace rokuro\n")
file(WRITE "${OUTPUT}" "${source}")
