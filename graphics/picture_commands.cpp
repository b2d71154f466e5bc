// LoadBMP, LoadBMPDlg, SaveBMP, SaveBMPDlg and LoadGrpFile: pictures between files and the selected
// screen. All five refuse while the byte file is open, and name the file they used as the current file.
#include "graphics/picture_commands.h"

#include <QPainter>
#include <QStringList>

#include <cstdint>
#include <string>
#include <string_view>

#include "engine/call.h"
#include "engine/engine_state.h"
#include "engine/error_number.h"
#include "files/byte_file.h"
#include "files/file_state.h"
#include "graphics/bmp_file.h"
#include "graphics/pixel_lines.h"
#include "graphics/screens.h"
#include "platform/file_dialog.h"

namespace rokuro {

PictureFileState pictureFiles;

namespace {

// "ＢＭＰファイル(*.BMP)" and "全ファイル(*.*)", the dialogs' two types, the first selected.
constexpr std::string_view kBmpFilesText = "\x82\x61\x82\x6c\x82\x6f\x83\x74\x83\x40\x83\x43\x83\x8b(*.BMP)";
constexpr std::string_view kAllFilesText = "\x91\x53\x83\x74\x83\x40\x83\x43\x83\x8b(*.*)";
// "ＢＭＰファイルのロード" and "ＢＭＰファイルのセーブ"
constexpr std::string_view kLoadTitle =
    "\x82\x61\x82\x6c\x82\x6f\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcc\x83\x8d\x81\x5b\x83\x68";
constexpr std::string_view kSaveTitle =
    "\x82\x61\x82\x6c\x82\x6f\x83\x74\x83\x40\x83\x43\x83\x8b\x82\xcc\x83\x5a\x81\x5b\x83\x75";

void SetOutcome(Call& call, double outcome) {
  call.Result(outcome);
  engine.system.answer = outcome;
}

// The byte file being open stops every command here before anything else; a dialog command's value
// and ANSWER are left as they were.
bool RefusedWhileFileOpen(Call& call) {
  if (!ByteFileIsOpen()) return false;
  call.Fail(kErrFileBusy);
  return true;
}

// A name longer than the current file name can hold is refused (error 8) before anything happens:
// it could not become FILE_NAME, and a cut one would stand for another file.
bool FitsFileName(Call& call, const std::string& path) {
  if (path.size() <= kCurrentFileNameLimit) return true;
  call.Fail(kErrTooLong);
  return false;
}

// The file-name argument after text resolution, when it fits.
std::optional<std::string> FileNameArg(Call& call, int n) {
  std::string path = call.ResolvedText(n);
  if (!FitsFileName(call, path)) return std::nullopt;
  return path;
}

// The open or save dialog with the BMP types and "*.BMP" in the name field. The open dialog takes
// only a file that exists; the save dialog asks before it overwrites.
std::optional<std::string> AskBmpFileName(Window* window, FileDialogKind kind, std::string_view title) {
  const QStringList filters{NameFilter(kBmpFilesText, "*.BMP"), NameFilter(kAllFilesText, "*.*")};
  QWidget* owner = window ? window->frame.data() : nullptr;
  return ShowFileDialog(owner, kind, title, filters, "*.BMP");
}

// Reads the file into the current BMP slot and draws it at `at`; the path becomes the current file
// name. A file that cannot be read is error 15, and the slot keeps its bitmap.
bool LoadAndDraw(Call& call, const std::string& path, const int32_t (&at)[2]) {
  std::optional<BmpImage> image = ReadBmpFile(path);
  if (!image) {
    call.Fail(kErrFileOpen, "\"" + path + "\"");
    return false;
  }
  pictureFiles.currentBmp = std::move(*image);
  SetCurrentFileName(path);
  SurfaceChanged(call.window, DrawBmp(call.window, pictureFiles.currentBmp, at[0], at[1]));
  return true;
}

// The block goes to the file; on success the current BMP is emptied.
bool WriteBlock(Window* window, const int32_t (&block)[4], const std::string& path) {
  if (!WriteBmpBlock(window, block[0], block[1], block[2], block[3], path)) return false;
  pictureFiles.currentBmp = BmpImage{};
  return true;
}

// LoadBMP(x, y, file)
void LoadBMP(Call& call) {
  if (RefusedWhileFileOpen(call)) return;
  int32_t at[2];
  call.Ints(0, 1, at);
  if (ErrorPending()) return;
  const std::optional<std::string> path = FileNameArg(call, 2);
  if (path) LoadAndDraw(call, *path, at);
}

// LoadBMPDlg(x, y): 1 read and drawn, 0 cancelled, -1 failed.
void LoadBMPDlg(Call& call) {
  if (RefusedWhileFileOpen(call)) return;
  int32_t at[2];
  call.Ints(0, 1, at);
  if (ErrorPending()) return;
  SetOutcome(call, 0);
  const std::optional<std::string> chosen = AskBmpFileName(call.window, FileDialogKind::kOpen, kLoadTitle);
  if (!chosen) return;
  SetOutcome(call, -1);
  if (FitsFileName(call, *chosen) && LoadAndDraw(call, *chosen, at)) SetOutcome(call, 1);
}

// SaveBMP(x, y, w, h, file): the name becomes the current file name even when the write fails.
void SaveBMP(Call& call) {
  if (RefusedWhileFileOpen(call)) return;
  int32_t block[4];
  call.Ints(0, 3, block);
  if (ErrorPending()) return;
  const std::optional<std::string> path = FileNameArg(call, 4);
  if (!path) return;
  if (!WriteBlock(call.window, block, *path)) call.Fail(kErrFileOpen);
  SetCurrentFileName(*path);
}

// SaveBMPDlg(x, y, w, h): 1 written, 0 cancelled, -1 failed (the current file name then stays).
void SaveBMPDlg(Call& call) {
  if (RefusedWhileFileOpen(call)) return;
  int32_t block[4];
  call.Ints(0, 3, block);
  if (ErrorPending()) return;
  SetOutcome(call, 0);
  std::optional<std::string> chosen = AskBmpFileName(call.window, FileDialogKind::kSave, kSaveTitle);
  if (!chosen) return;
  SetOutcome(call, -1);
  // ".bmp" goes on only when the path holds no point at all, in the folder names as well.
  if (chosen->find('.') == std::string::npos) *chosen += ".bmp";
  if (!FitsFileName(call, *chosen)) return;
  if (!WriteBlock(call.window, block, *chosen)) {
    call.Fail(kErrFileOpen);
    return;
  }
  SetCurrentFileName(*chosen);
  SetOutcome(call, 1);
}

// LoadGrpFile(x, y, file): the picture at its natural size, clipped to the window's client area.
void LoadGrpFile(Call& call) {
  Window* const window = call.window;
  if (RefusedWhileFileOpen(call)) return;
  int32_t at[2];
  call.Ints(0, 1, at);
  if (ErrorPending()) return;
  const std::optional<std::string> path = FileNameArg(call, 2);
  if (!path) return;
  pictureFiles.currentPicture.reset();
  pictureFiles.currentPicture = LoadPictureFile(*path);
  if (!pictureFiles.currentPicture) return;
  SetCurrentFileName(*path);
  QImage* surface = DrawingSurface(window);
  if (!surface) return;
  // The bounds are the client area of the window the section runs for, on either screen.
  const QRect bounds = window && !window->screen.isNull() ? window->screen.rect() : surface->rect();
  const Picture& picture = *pictureFiles.currentPicture;
  {
    QPainter painter(surface);
    RenderPicture(painter, picture, at[0], at[1], bounds);
  }
  const QRect drawn =
      ClippedArea(*surface, at[0], at[1], int64_t{at[0]} + picture.width - 1, int64_t{at[1]} + picture.height - 1);
  SurfaceChanged(window, drawn.intersected(bounds));
}

constexpr ArgumentRange kFileNameThird[] = {FileNameArgument(2)};
constexpr ArgumentRange kFileNameFifth[] = {FileNameArgument(4)};

constexpr CommandRow kPictureCommands[] = {
    {"LoadBMP", LoadBMP, kRunTime, {3, 3}, "nnr", kFileNameThird},
    {"LoadBMPDlg", LoadBMPDlg, kRunTime | kValueFunction, {2, 2}, "nn"},
    {"SaveBMP", SaveBMP, kRunTime, {5, 5}, "nnnnr", kFileNameFifth},
    {"SaveBMPDlg", SaveBMPDlg, kRunTime | kValueFunction, {4, 4}, "nnnn"},
    {"LoadGrpFile", LoadGrpFile, kRunTime, {3, 3}, "nnr", kFileNameThird},
};

}  // namespace

std::span<const CommandRow> PictureCommands() { return kPictureCommands; }

void ReleasePictureFiles() { pictureFiles = PictureFileState{}; }

}  // namespace rokuro
