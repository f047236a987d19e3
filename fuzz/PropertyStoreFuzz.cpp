/*
 * Builds one check box, radio button, line edit and combo box once, registers them with a
 * PropertyStore under the property names they are restored by, and applies each fuzz input to that
 * same store. Errors thrown while applying are caught, so a refused profile only ends that one
 * input.
 */
#include "fuzz/FuzzSupport.h"
#include "platform/widgets/PropertyStore.h"

#include <QApplication>
#include <QCheckBox>
#include <QComboBox>
#include <QLineEdit>
#include <QRadioButton>

#include <exception>
#include <memory>

// A setting profile's file restored into controls of every kind the settings window has.
namespace {

// Each control gets the object name the store keys it by, then is registered with its property
// names; the combo box is the only one with more than one property.
struct Controls
{
    QCheckBox check;
    QRadioButton radio;
    QLineEdit edit;
    QComboBox combo;
    PropertyStore store;

    Controls()
    {
        check.setObjectName(QStringLiteral("ImageAutoSave"));
        radio.setObjectName(QStringLiteral("JpegFormat"));
        edit.setObjectName(QStringLiteral("FrameSize"));
        combo.setObjectName(QStringLiteral("ImageCount"));
        // Three entries give the combo's ItemIndex and Text something to select from.
        combo.addItems({QStringLiteral("2 x 4"), QStringLiteral("2 x 3"), QStringLiteral("1 x 1")});
        store.AddItem(&check, {QStringLiteral("Checked")});
        store.AddItem(&radio, {QStringLiteral("Checked")});
        store.AddItem(&edit, {QStringLiteral("Text")});
        store.AddItem(&combo, {QStringLiteral("ItemIndex"), QStringLiteral("Properties.Items"), QStringLiteral("Text")});
    }
};

Controls* controls = nullptr;

} // namespace

extern "C" int LLVMFuzzerInitialize(int*, char***)
{
    // Static because QApplication keeps referring to argc and argv for as long as it exists.
    static int argc = 1;
    static char name[] = "fuzz";
    static char* argv[] = {name, nullptr};
    // Must be set before QApplication is created so that widgets can be built without a display.
    qputenv("QT_QPA_PLATFORM", "offscreen");
    new QApplication(argc, argv);
    controls = new Controls;
    return 0;
}

KADRELLO_FUZZ_TARGET
{
    try {
        // The controls are never reset, so the state one input leaves behind is the starting point
        // of the next.
        controls->store.Apply(fuzz::Bytes(data, size));
    } catch (const std::exception&) {
        // A damaged profile is refused with a message.
    }
    return 0;
}
