#pragma once

// Results of modal windows and message boxes, with the values the program relies on.
enum ModalResult : int {
    mrNone = 0,
    mrOk = 1,
    mrCancel = 2,
    mrYes = 6,
    mrNo = 7,
};
