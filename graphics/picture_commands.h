// LoadBMP, LoadBMPDlg, SaveBMP, SaveBMPDlg and LoadGrpFile, with the pictures they keep.
#pragma once

#include <optional>
#include <span>

#include "engine/command_table.h"
#include "graphics/bmp_format.h"
#include "graphics/picture_file.h"

namespace rokuro {

struct PictureFileState {
  // The current BMP: the bitmap read last, with its colour table as the palette. Empty at start;
  // writing a BMP file empties it. Nothing redraws it.
  BmpImage currentBmp;
  // The picture LoadGrpFile loaded last (the one before it is dropped first).
  std::optional<Picture> currentPicture;
};

extern PictureFileState pictureFiles;

// The commands' one table: the two dialog commands are statements and value functions.
std::span<const CommandRow> PictureCommands();

// Drops the current BMP and the current picture: at start-up and at main-window destruction.
void ReleasePictureFiles();

}  // namespace rokuro
