// SPDX-License-Identifier: MIT
// The ids of the form's controls, the buttons and the menu commands. Every
// control carries its id as its object name ("1019"), so that it can be
// found by id.
#pragma once

#include <QString>

namespace tesserant::shell {

// Form (dialog 101).
enum FormId {
    kLatDegrees = 1000,
    kLatMinutes = 1001,
    kLatSeconds = 1002,
    kLongDegrees = 1003,
    kLongMinutes = 1004,
    kLongSeconds = 1005,
    kOutLatDegrees = 1006,
    kOutLatMinutes = 1007,
    kOutLatSeconds = 1008,
    kOutLongDegrees = 1009,
    kOutLongMinutes = 1010,
    kOutLongSeconds = 1011,
    kInputFirst = 1019,
    kInputZone = 1020,
    kInputFirstLabel = 1021,
    kInputSecond = 1022,
    kInputSecondLabel = 1023,
    kOutputFirst = 1024,
    kOutputSecond = 1025,
    kOutputZone = 1026,
    kOutputFirstLabel = 1027,
    kOutputSecondLabel = 1028,
    kInputGroup = 1030,
    kOutputGroup = 1031,
    kInputDatum = 1044,
    kPreviousPoints = 1045,
    kOutputDatum = 1046,
    kFirstAccuracy = 1048,
    kSecondAccuracy = 1049,
    kInputZoneLabel = 1059,
    kOutputZoneLabel = 1060,
    kPreviousGroup = 1066,
    // The heights, shown only while they are named (Options > GDA Side > Heights and Geoid).
    kInputHeightLabel = 1080,
    kInputHeight = 1081,
    kOutputHeightLabel = 1082,
    kOutputHeight = 1083,
    kHeightAccuracy = 1084,
    kInputHeightDatum = 1085,
    kOutputHeightDatum = 1086,
};

// The form's picture buttons.
enum ButtonId {
    kClearButton = 61204,
    kGdaButton = 61205,
    kAgdButton = 61206,
    kExitButton = 61207,
};

// Menu commands.
enum CommandId {
    kCmdFileInput = 32791,
    kCmdFileOutput = 32792,
    kCmdImportGrid = 32778,
    kCmdExportGrid = 32779,
    kCmdViewLog = 32785,
    kCmdViewDefaultOutput = 32793,
    kCmdViewPointFileOutput = 32790,
    kCmdViewInteractiveOutput = 32789,
    kCmdAppExit = 57665,
    kCmdToGda94 = 32786,
    kCmdToAgd = 32787,
    kCmdCoordinateDisplay = 32773,
    kCmdModeInteractive = 32783,
    kCmdModePointFile = 32784,
    kCmdHelpContents = 57666,
    kCmdHelpSearch = 57667,
    kCmdAbout = 57664,
    kCmdExitCommand = 1018,
};

inline QString idName(int id) {
    return QString::number(id);
}

}  // namespace tesserant::shell
