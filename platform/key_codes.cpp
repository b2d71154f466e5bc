// Qt keys to virtual-key codes, typed characters to code page 932 codes.
#include "platform/key_codes.h"

#include "platform/qt_text.h"

namespace rokuro {

namespace {

struct KeyPair {
  int qt;
  uint32_t vk;
};

const KeyPair kKeys[] = {
    {Qt::Key_Backspace, 0x08},    {Qt::Key_Tab, 0x09},        {Qt::Key_Backtab, 0x09},    {Qt::Key_Clear, 0x0C},
    {Qt::Key_Return, 0x0D},       {Qt::Key_Enter, 0x0D},      {Qt::Key_Shift, 0x10},      {Qt::Key_Control, 0x11},
    {Qt::Key_Alt, 0x12},          {Qt::Key_Pause, 0x13},      {Qt::Key_CapsLock, 0x14},   {Qt::Key_Escape, 0x1B},
    {Qt::Key_Space, 0x20},        {Qt::Key_PageUp, 0x21},     {Qt::Key_PageDown, 0x22},   {Qt::Key_End, 0x23},
    {Qt::Key_Home, 0x24},         {Qt::Key_Left, 0x25},       {Qt::Key_Up, 0x26},         {Qt::Key_Right, 0x27},
    {Qt::Key_Down, 0x28},         {Qt::Key_Select, 0x29},     {Qt::Key_Print, 0x2C},      {Qt::Key_Insert, 0x2D},
    {Qt::Key_Delete, 0x2E},       {Qt::Key_Help, 0x2F},       {Qt::Key_Meta, 0x5B},       {Qt::Key_Menu, 0x5D},
    {Qt::Key_NumLock, 0x90},      {Qt::Key_ScrollLock, 0x91}, {Qt::Key_Semicolon, 0xBA},  {Qt::Key_Colon, 0xBA},
    {Qt::Key_Plus, 0xBB},         {Qt::Key_Equal, 0xBB},      {Qt::Key_Comma, 0xBC},      {Qt::Key_Less, 0xBC},
    {Qt::Key_Minus, 0xBD},        {Qt::Key_Underscore, 0xBD}, {Qt::Key_Period, 0xBE},     {Qt::Key_Greater, 0xBE},
    {Qt::Key_Slash, 0xBF},        {Qt::Key_Question, 0xBF},   {Qt::Key_QuoteLeft, 0xC0},  {Qt::Key_At, 0xC0},
    {Qt::Key_BracketLeft, 0xDB},  {Qt::Key_BraceLeft, 0xDB},  {Qt::Key_Backslash, 0xDC},  {Qt::Key_Bar, 0xDC},
    {Qt::Key_BracketRight, 0xDD}, {Qt::Key_BraceRight, 0xDD}, {Qt::Key_Apostrophe, 0xDE}, {Qt::Key_QuoteDbl, 0xDE},
};

// Of the keys without a printable face, only these type a character (the control codes 27, 9, 8
// and 13). Every other such key (Delete, Insert, the arrows and page keys, the function keys, the
// modifiers) types none, even where the window system gives it a text, as X11 gives Delete 127.
bool TypesCharacter(int key) {
  if (key < Qt::Key_Escape) return true;
  switch (key) {
    case Qt::Key_Escape:
    case Qt::Key_Tab:
    case Qt::Key_Backtab:
    case Qt::Key_Backspace:
    case Qt::Key_Return:
    case Qt::Key_Enter:
    case Qt::Key_unknown:  // a character the window system has no key name for
      return true;
    default: return false;
  }
}

// A character outside the Basic Multilingual Plane takes two UTF-16 units.
qsizetype CharacterLength(const QString& text, qsizetype at) {
  return text.at(at).isHighSurrogate() && at + 1 < text.size() ? 2 : 1;
}

// One character's code: a double-byte character gives lead byte x 256 + trail byte.
uint32_t Cp932Code(const QString& character) {
  const std::string bytes = FromQString(character);
  if (bytes.empty()) return 0;
  const auto first = static_cast<unsigned char>(bytes[0]);
  if (bytes.size() >= 2) return first * 256u + static_cast<unsigned char>(bytes[1]);
  return first;
}

}  // namespace

uint32_t VirtualKeyCode(const QKeyEvent& event) {
  const int key = event.key();
  const bool keypad = event.modifiers() & Qt::KeypadModifier;
  if (keypad && key >= Qt::Key_0 && key <= Qt::Key_9) return 0x60 + (key - Qt::Key_0);
  if (keypad && key == Qt::Key_Asterisk) return 0x6A;
  if (keypad && key == Qt::Key_Plus) return 0x6B;
  if (keypad && key == Qt::Key_Minus) return 0x6D;
  if (keypad && key == Qt::Key_Period) return 0x6E;
  if (keypad && key == Qt::Key_Slash) return 0x6F;
  if (key >= Qt::Key_0 && key <= Qt::Key_9) return 0x30 + (key - Qt::Key_0);
  if (key >= Qt::Key_A && key <= Qt::Key_Z) return 0x41 + (key - Qt::Key_A);
  if (key >= Qt::Key_F1 && key <= Qt::Key_F24) return 0x70 + (key - Qt::Key_F1);
  for (const KeyPair& pair : kKeys) {
    if (pair.qt == key) return pair.vk;
  }
  return 0;
}

uint32_t CharacterCode(const QKeyEvent& event) {
  const QString text = event.text();
  if (text.isEmpty() || !TypesCharacter(event.key())) return 0;
  return Cp932Code(text.left(CharacterLength(text, 0)));
}

std::vector<uint32_t> CharacterCodes(const QString& text) {
  std::vector<uint32_t> codes;
  for (qsizetype i = 0; i < text.size();) {
    const qsizetype length = CharacterLength(text, i);
    if (const uint32_t code = Cp932Code(text.mid(i, length))) codes.push_back(code);
    i += length;
  }
  return codes;
}

}  // namespace rokuro
