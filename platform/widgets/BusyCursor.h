#pragma once

// The busy cursor over every window of the program while long work runs on the GUI
// thread (reading and decoding a photo, say), from construction until Release or the
// end of the scope, also when the work raises.
class BusyCursor
{
public:
    BusyCursor();
    ~BusyCursor();
    BusyCursor(const BusyCursor&) = delete;
    BusyCursor& operator=(const BusyCursor&) = delete;

    // Back to the usual cursor before the scope ends (before a message or a dialog).
    void Release();

private:
    bool active = true;
};
