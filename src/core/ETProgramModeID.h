#pragma once

// The pages the main window shows one at a time.
enum ETProgramModeID : int {
    ProgramModeStartPage = 0,
    ProgramModeDVD = 1,
    ProgramModeEditor = 2,
    ProgramModeCart = 3,
    ProgramModeFoto = 4,
    // Reported when no mode is current.
    ProgramModeNone = 5
};
