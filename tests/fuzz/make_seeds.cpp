// Writes the seed corpora of the fuzz targets into tests/fuzz/corpus/<target>/: files made by the
// same builders the tests use, the built-in editor's own sections, and a few inputs per edge of each
// reader. Run by hand when a reader learns something new: fuzz_seeds <corpus folder> <project root>.
#include <QBuffer>
#include <QGuiApplication>
#include <QImage>
#include <QImageWriter>
#include <QPainter>

#include <cstdio>
#include <filesystem>
#include <string>
#include <string_view>
#include <vector>

#include "tests/graphics/bmp_builder.h"
#include "tests/sound/test_sounds.h"
#include "tools/source_file.h"

namespace rokuro::testing {
namespace {

using Bytes = std::vector<uint8_t>;
namespace fs = std::filesystem;

// Set from the first argument in main before any seed is written; every Seed call writes below it.
fs::path corpus;

// The target's folder is made on each call; create_directories does nothing when it is already
// there.
void Seed(const std::string& target, const std::string& name, const Bytes& bytes) {
  fs::create_directories(corpus / target);
  WriteFile(corpus / target / name, bytes);
}
void Seed(const std::string& target, const std::string& name, std::string_view text) {
  Seed(target, name, Bytes(text.begin(), text.end()));
}
// The first byte is the one the targets read apart from the rest: for cp932 it is the cut limit,
// and for edit_positions bit 0 chooses multi-line and bit 1 chooses bytes over shown UTF-16 (so 3
// is multi-line bytes).
Bytes Prefixed(uint8_t first, std::string_view rest) {
  Bytes bytes = {first};
  bytes.insert(bytes.end(), rest.begin(), rest.end());
  return bytes;
}

// Scripts seed both the run and the check of scripts.
void ScriptSeed(const std::string& name, std::string_view text) {
  for (const char* target : {"engine_run", "engine_check"}) Seed(target, name, text);
}

// The editor's sections one by one in the run-time form, and scripts that reach the executor's edges.
void EngineSeeds(const fs::path& root) {
  std::string error;
  const auto source = ReadSourceFile((root / "app/editor.rks").string(), error);
  if (!source) {
    std::fprintf(stderr, "%s\n", error.c_str());
    std::exit(1);
  }
  const std::string text = Compact(source->text).text;
  // Splits the compacted text after each closing brace that brings the depth back to zero outside
  // quotes, so each seed runs from the end of the last section through the next one, its name
  // included; "A{x=1;}B{y=2;}" gives "A{x=1;}" and "B{y=2;}". Braces inside quoted text are not
  // counted.
  int depth = 0, index = 0;
  size_t start = 0;
  bool quoted = false;
  for (size_t i = 0; i < text.size(); ++i) {
    if (text[i] == '"') quoted = !quoted;
    if (quoted) continue;
    if (text[i] == '{') ++depth;
    if (text[i] == '}' && --depth == 0) {
      ScriptSeed("editor-" + std::to_string(index++), std::string_view(text).substr(start, i + 1 - start));
      start = i + 1;
    }
  }
  // Would never end without the statement bound that engine_run sets.
  ScriptSeed("endless-loop", "A{x=0;loop(2147483647){x=x+1;}}");
  ScriptSeed("calls", "A{Data(\"p\",4,4);p(1,2)=3;if(p(1,2)==3){call(\"B\");}loop(3){if(x<2){x=x+1;}}}B{return;}");
  ScriptSeed("values",
             "A{x=sin(30)+cos(60)*tan(45)-sqrt(2)/abs(-3)%fix(2.5);y=rand(x);z=AscType(65);"
             "DataInit(\"x\",1);if(x!=y){end;}}");
  ScriptSeed("deep", "A{loop(2){loop(2){loop(2){call(\"A\");}}}}");
  ScriptSeed("strings", "A{WinExec(\"a;b{c}\");Beep(1);WinHelp(\"x\\\"y\");}");
}

// One seed for each bit depth, compression value, header size and gap named in the seed's name.
void BmpSeeds() {
  const std::vector<uint32_t> grey = {0x000000, 0x808080, 0xFFFFFF, 0x123456};
  Seed("bmp", "1bit", BuildBmp(Bmp(9, 2, 1, {0xAA, 0x80, 0, 0, 0x55, 0x00, 0, 0}).Table({0, 0xFFFFFF})));
  Seed("bmp", "4bit", BuildBmp(Bmp(3, 2, 4, {0x01, 0x20, 0, 0, 0x32, 0x10, 0, 0}).Table(grey)));
  Seed("bmp", "8bit-used", BuildBmp(Bmp(2, 2, 8, {0, 1, 0, 0, 2, 3, 0, 0}).ColoursUsed(4).Table(grey)));
  Seed("bmp", "16bit", BuildBmp(Bmp(2, 1, 16, {0x1F, 0x7C, 0xE0, 0x03})));
  Seed("bmp", "16bit-fields",
       BuildBmp(Bmp(2, 1, 16, {0x1F, 0xF8, 0xE0, 0x07}).Compression(3).Masks({0xF800, 0x07E0, 0x001F})));
  Seed("bmp", "24bit-topdown", BuildBmp(Bmp(2, -2, 24, {1, 2, 3, 4, 5, 6, 0, 0, 7, 8, 9, 10, 11, 12, 0, 0})));
  Seed("bmp", "32bit", BuildBmp(Bmp(1, 2, 32, {1, 2, 3, 0, 4, 5, 6, 0})));
  Seed("bmp", "32bit-fields-v5",
       BuildBmp(Bmp(1, 1, 32, {1, 2, 3, 4}).Compression(3).HeaderSize(124).Masks({0xFF0000, 0xFF00, 0xFF})));
  Seed("bmp", "rle8",
       BuildBmp(Bmp(4, 3, 8, {2, 1, 0, 3, 1, 2, 3, 0, 0, 0, 2, 1, 1, 2, 0, 1}).Compression(1).Table(grey)));
  Seed("bmp", "rle4", BuildBmp(Bmp(5, 2, 4, {4, 0x12, 0, 0, 0, 3, 0x21, 0x30, 0, 1}).Compression(2).Table(grey)));
  Seed("bmp", "core-header", BuildBmp(Bmp(2, 1, 8, {1, 0, 0, 0}).HeaderSize(12).Table({0xFF0000, 0x00FF00})));
  Seed("bmp", "gap-offset", BuildBmp(Bmp(1, 1, 24, {9, 8, 7, 0}).Gap(6)));
}

// Gives whatever bytes the writer put out, possibly none when Qt has no writer for the format; the
// failure is printed but the seed is still written.
Bytes Encoded(const QImage& image, const char* format) {
  QByteArray data;
  QBuffer buffer(&data);
  buffer.open(QIODevice::WriteOnly);
  QImageWriter writer(&buffer, format);
  if (!writer.write(image)) std::fprintf(stderr, "no %s writer: %s\n", format, qPrintable(writer.errorString()));
  return Bytes(data.begin(), data.end());
}

void PictureSeeds() {
  QImage image(8, 6, QImage::Format_ARGB32);
  image.fill(Qt::transparent);
  QPainter painter(&image);
  painter.fillRect(1, 1, 5, 3, QColor(200, 30, 40));
  painter.end();
  // The two axes are given different densities.
  image.setDotsPerMeterX(7874);  // 200 dots per inch
  image.setDotsPerMeterY(2835);
  for (const char* format : {"png", "jpeg", "bmp", "ico"})
    Seed("picture", std::string("small.") + format, Encoded(image, format));
  // Qt writes no GIF: one pixel with a transparent colour, put together by hand.
  Seed("picture", "small.gif",
       std::string_view("GIF89a\x01\x00\x01\x00\x80\x00\x00\xff\xff\xff\x00\x00\x00!\xf9\x04\x01\x00\x00\x00\x00"
                        ",\x00\x00\x00\x00\x01\x00\x01\x00\x00\x02\x02D\x01\x00;",
                        43));
}

// A leading byte, then 24 two-byte big-endian values from -3000 to 3900 in steps of 300. The
// second seed changes the leading byte to 0 and keeps only 1 + 24 + 7 = 32 bytes.
void PackFileSeeds() {
  Bytes twoTriangles = {3};
  for (int value = 0; value < 24; ++value) PutBigEndian(twoTriangles, static_cast<uint32_t>(value * 300 - 3000), 2);
  Seed("pack_file", "two-triangles", twoTriangles);
  Bytes partTriangle = twoTriangles;
  partTriangle[0] = 0;
  partTriangle.resize(1 + 24 + 7);
  Seed("pack_file", "part-triangle", partTriangle);
}

// What the editor saves: 16 points of two big-endian coordinates and an edge flag, a colour, corners.
Bytes Drawing(int corners) {
  // 16 points of 5 bytes and 4 more make the 84 bytes that drawing_file expects. x runs 24 to 264
  // and y runs 152 to 542 in the steps below, inside the canvas bounds that target checks. Point 5
  // alone has edge flag 0.
  Bytes bytes;
  for (int i = 0; i < 16; ++i) {
    PutBigEndian(bytes, static_cast<uint32_t>(24 + 16 * i), 2);
    PutBigEndian(bytes, static_cast<uint32_t>(152 + 26 * i), 2);
    bytes.push_back(i == 5 ? 0 : 1);
  }
  bytes.insert(bytes.end(), {200, 100, 50, static_cast<uint8_t>(corners)});
  return bytes;
}

// Only "whole" has a corner count in 3 to 18 and the full 84 bytes; 200 corners and a file cut to
// 40 bytes must each be refused.
void DrawingSeeds() {
  Seed("drawing_file", "whole", Drawing(8));
  Seed("drawing_file", "many-corners", Drawing(200));
  Bytes cut = Drawing(5);
  cut.resize(40);
  Seed("drawing_file", "cut-short", cut);
}

void SoundSeeds() {
  Seed("wave_length", "tone", ToneWave(0.005));
  // A RIFF header followed by a LIST chunk of 3 bytes and a pad byte, then the tone's chunks with
  // its own 12-byte RIFF header skipped, so the LIST chunk comes first.
  Bytes withList = {'R', 'I', 'F', 'F', 0, 0, 0, 0, 'W', 'A', 'V', 'E',
                    'L', 'I', 'S', 'T', 3, 0, 0, 0, 'a', 'b', 'c', 0};
  const Bytes tone = ToneWave(0.001);
  withList.insert(withList.end(), tone.begin() + 12, tone.end());
  Seed("wave_length", "list-chunk-first", withList);

  Seed("midi_length", "one-note", OneNoteMidi(96));
  const Bytes tempoTrack = {0x00, 0xFF, 0x51, 0x03, 0x0F, 0x42, 0x40, 0x60, 0xFF,
                            0x51, 0x03, 0x07, 0xA1, 0x20, 0x00, 0xFF, 0x2F, 0x00};
  const Bytes notes = {0x00, 0x90, 60, 100, 0x81, 0x40, 60, 0, 0x00, 0xF0, 0x02, 0x7E, 0xF7, 0x10, 0x80, 60, 0};
  Seed("midi_length", "format1-tempo-map", MidiFile({tempoTrack, notes}, 96, 1));
  // A division with its top bit set, the SMPTE form of a standard MIDI file.
  Seed("midi_length", "smpte", MidiFile({notes}, 0xE728));
}

void TextSeeds() {
  Seed("cp932", "japanese", Prefixed(40, "\x82\xa0\x82\xa2 \x8a\xbf\x8e\x9a \xb1\xb2 abc"));
  Seed("cp932", "utf8", Prefixed(8, "\xe3\x81\x82\xe6\xbc\xa2 \xf0\x9f\x98\x80"));
  Seed("cp932", "broken", Prefixed(3, "\x81\x20\xa0\xfd\xff\x82"));
  Seed("edit_positions", "single-bytes", Prefixed(2, "a\x82\xa0\r\nb\xb1"));
  Seed("edit_positions", "multi-bytes", Prefixed(3, "PAINT\r\n{\r\x82\xa0\n\r\n\x81"));
  // The length is given because the text holds zero bytes; each two bytes are one UTF-16 unit, low
  // byte first.
  Seed("edit_positions", "multi-shown", Prefixed(1, std::string_view("a\0\n\0(\x20\x0d\x24=\xd8\x00\xde\x42\x30", 14)));
  Seed("edit_positions", "single-shown", Prefixed(0, std::string_view("x\0\x3d\xd8y\0\x00\xdc", 8)));
}

}  // namespace
}  // namespace rokuro::testing

int main(int argc, char** argv) {
  // Stops with status 2 and the usage line unless exactly the corpus folder and the project root
  // are given.
  if (argc != 3) {
    std::fprintf(stderr, "usage: fuzz_seeds <corpus folder> <project root>\n");
    return 2;
  }
  // Set before the application is made, so that painting and image writing need no display.
  qputenv("QT_QPA_PLATFORM", "offscreen");
  QGuiApplication application(argc, argv);
  using namespace rokuro::testing;
  corpus = argv[1];
  EngineSeeds(argv[2]);
  BmpSeeds();
  PictureSeeds();
  PackFileSeeds();
  DrawingSeeds();
  SoundSeeds();
  TextSeeds();
  return 0;
}
