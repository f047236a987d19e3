/*
 * Saves and restores chosen properties of registered controls in an INI-like text file. Serialize
 * writes a Main section and one section per control, named after its objectName; StoreTo writes
 * that atomically. RestoreFrom reads the file if present, and Apply parses it, matches section,
 * key and property names without regard to case, decodes each value and sets it on the control.
 * Controls sharing an objectName read back the same first section.
 */
#include "platform/widgets/PropertyStore.h"

#include "platform/base/AtomicFile.h"
#include "platform/base/Error.h"

#include <QAbstractButton>
#include <QComboBox>
#include <QFile>
#include <QLineEdit>
#include <QWidget>

#include <cmath>
#include <limits>
#include <optional>

namespace {

const QString ComponentClass = QStringLiteral("TcxPropertiesStoreComponent");
const QString ItemsProperty = QStringLiteral("Properties.Items");
const QString CheckedProperty = QStringLiteral("Checked");
const QString TextProperty = QStringLiteral("Text");
const QString IndexProperty = QStringLiteral("ItemIndex");

QString Quote(const QString& value)
{
    QString out;
    out.reserve(value.size() + 2);
    out += u'"';
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c == u'\\') {
            out += QStringLiteral("\\\\");
        } else if (c == u'\r' && i + 1 < value.size() && value.at(i + 1) == u'\n') {
            out += QStringLiteral("\\n");
            ++i;
        } else if (c == u'\r' || c == u'\n') {
            // A lone line break would split the value over two lines of the file.
            out += QStringLiteral("\\n");
        } else if (c == u'\t') {
            out += QStringLiteral("\\t");
        } else {
            out += c;
        }
    }
    out += u'"';
    return out;
}

// Reverses Quote. Backslash-n gives CR LF, so a lone LF saved by Quote comes back as CR LF.
// Backslash-t gives a tab. A backslash before any other character, another backslash included,
// leaves just that character. A lone trailing backslash stays.
QString Unescape(const QString& value)
{
    QString out;
    out.reserve(value.size());
    for (qsizetype i = 0; i < value.size(); ++i) {
        const QChar c = value.at(i);
        if (c != u'\\' || i + 1 >= value.size()) {
            out += c;
            continue;
        }
        const QChar next = value.at(++i);
        if (next == u'n')
            out += QStringLiteral("\r\n");
        else if (next == u't')
            out += u'\t';
        else
            out += next;
    }
    return out;
}

struct Section
{
    QString Name;
    QList<std::pair<QString, QString>> Keys;
};

// Splits at LF and trims each line, so CR LF files parse too. Blank lines, lines starting with a
// semicolon, key lines before the first section and lines without an = are dropped. Keys keep file
// order, duplicates included.
QList<Section> Parse(const QByteArray& content)
{
    QString text = QString::fromUtf8(content);
    if (text.startsWith(QChar(0xFEFF)))
        text.remove(0, 1);
    QList<Section> sections;
    const QStringList lines = text.split(u'\n');
    for (const QString& raw : lines) {
        const QString line = raw.trimmed();
        if (line.isEmpty() || line.startsWith(u';'))
            continue;
        if (line.startsWith(u'[') && line.endsWith(u']')) {
            // The name is taken untrimmed, so a header written as "[ Main ]" does not match Main.
            sections.append({line.mid(1, line.size() - 2), {}});
            continue;
        }
        if (sections.isEmpty())
            continue;
        const qsizetype eq = line.indexOf(u'=');
        if (eq < 0)
            continue;
        sections.last().Keys.append({line.left(eq).trimmed(), line.mid(eq + 1).trimmed()});
    }
    return sections;
}

const Section* Find(const QList<Section>& sections, const QString& name)
{
    for (const Section& s : sections)
        if (s.Name.compare(name, Qt::CaseInsensitive) == 0)
            return &s;
    return nullptr;
}

// A stored value: quoted text, or a bare value that reads as a number or else as text.
struct Value
{
    QString Text;
    bool Quoted = false;
    std::optional<double> Number;
};

// A value is quoted only if it has at least two characters with a quote at each end, and its
// escapes are undone only when the file's Version asks for that. Any other value stays as bare
// text and also counts as a number when it parses to a finite double.
Value Decode(const QString& raw, bool escapes)
{
    Value v;
    if (raw.size() >= 2 && raw.startsWith(u'"') && raw.endsWith(u'"')) {
        v.Quoted = true;
        v.Text = raw.mid(1, raw.size() - 2);
        if (escapes)
            v.Text = Unescape(v.Text);
        return v;
    }
    v.Text = raw;
    bool ok = false;
    const double d = raw.toDouble(&ok);
    if (ok && std::isfinite(d))
        v.Number = d;
    return v;
}

std::optional<bool> ToBool(const Value& v)
{
    // Any nonzero number is true, e.g. -1 or 0.5. Otherwise only True or False in any case is
    // understood, so a quoted "1" gives nothing.
    if (v.Number)
        return *v.Number != 0;
    if (v.Text.compare(QLatin1String("True"), Qt::CaseInsensitive) == 0)
        return true;
    if (v.Text.compare(QLatin1String("False"), Qt::CaseInsensitive) == 0)
        return false;
    return std::nullopt;
}

std::optional<int> ToInt(const Value& v)
{
    double d = 0;
    if (v.Number) {
        d = *v.Number;
    } else {
        bool ok = false;
        d = v.Text.trimmed().toDouble(&ok);
        if (!ok)
            return std::nullopt;
    }
    // Only whole numbers within int range pass: 2.0 gives 2, while 2.5 and 3e10 give nothing.
    // Unlike ToBool, quoted text is parsed here too, so "3" gives 3.
    if (d != std::floor(d) || d < std::numeric_limits<int>::min() || d > std::numeric_limits<int>::max())
        return std::nullopt;
    return static_cast<int>(d);
}

void SetChecked(QAbstractButton* button, bool checked)
{
    if (!checked && button->isChecked() && button->autoExclusive()) {
        // An exclusive radio button refuses to be unchecked directly.
        button->setAutoExclusive(false);
        button->setChecked(false);
        button->setAutoExclusive(true);
        return;
    }
    button->setChecked(checked);
}

// Selects the first entry whose text matches without regard to case. Empty text clears the
// selection. A text no entry has leaves the combo as it is.
void ApplyComboText(QComboBox* combo, const QString& text)
{
    if (text == combo->currentText())
        return;
    if (text.isEmpty()) {
        combo->setCurrentIndex(-1);
        return;
    }
    for (int i = 0; i < combo->count(); ++i) {
        if (combo->itemText(i).compare(text, Qt::CaseInsensitive) == 0) {
            combo->setCurrentIndex(i);
            return;
        }
    }
}

void ApplyValue(QWidget* control, const QString& property, const Value& v)
{
    if (property.compare(CheckedProperty, Qt::CaseInsensitive) == 0) {
        auto* button = qobject_cast<QAbstractButton*>(control);
        if (const auto b = ToBool(v); button && b)
            SetChecked(button, *b);
    } else if (property.compare(IndexProperty, Qt::CaseInsensitive) == 0) {
        auto* combo = qobject_cast<QComboBox*>(control);
        const auto index = ToInt(v);
        // Only -1, which clears the selection, through count-1 is taken, so the combo must already
        // hold its entries when restoring.
        if (combo && index && *index >= -1 && *index < combo->count())
            combo->setCurrentIndex(*index);
    } else if (property.compare(TextProperty, Qt::CaseInsensitive) == 0) {
        if (auto* combo = qobject_cast<QComboBox*>(control))
            ApplyComboText(combo, v.Text);
        else if (auto* edit = qobject_cast<QLineEdit*>(control))
            edit->setText(v.Text);
    }
}

QString ValueLine(QWidget* control, const QString& property)
{
    // A control that is not a button saves False here, and one that is not a combo saves -1 below.
    if (property == CheckedProperty) {
        auto* button = qobject_cast<QAbstractButton*>(control);
        const bool checked = button && button->isChecked();
        return property + u'=' + Quote(checked ? QStringLiteral("True") : QStringLiteral("False"));
    }
    if (property == IndexProperty) {
        auto* combo = qobject_cast<QComboBox*>(control);
        return property + u'=' + QString::number(combo ? combo->currentIndex() : -1);
    }
    QString text;
    if (auto* combo = qobject_cast<QComboBox*>(control))
        text = combo->currentText();
    else if (auto* edit = qobject_cast<QLineEdit*>(control))
        text = edit->text();
    return property + u'=' + Quote(text);
}

} // namespace

void PropertyStore::AddItem(QWidget* control, QStringList properties)
{
    items.append({control, std::move(properties)});
}

QByteArray PropertyStore::Serialize() const
{
    // Version=2 makes Apply undo the escapes that Quote writes.
    QStringList lines{QStringLiteral("[Main]"), QStringLiteral("Version=2"), QString()};
    for (const Item& item : items) {
        const QString name = item.Control->objectName();
        // The lone = line and SourceDPI, 96 times the device pixel ratio (e.g. 192 at ratio 2),
        // are skipped on load unless a registered property has the same name.
        lines << QStringLiteral("[%1: %2]").arg(name, ComponentClass) << QStringLiteral("=")
              << QStringLiteral("SourceDPI=%1").arg(qRound(96 * item.Control->devicePixelRatioF()));
        for (const QString& property : item.Properties)
            if (property != ItemsProperty)
                lines << ValueLine(item.Control, property);
        lines << QString();
        if (item.Properties.contains(ItemsProperty))
            lines << QStringLiteral("[%1/%2: TStringList]").arg(name, ItemsProperty) << QStringLiteral("=")
                  << QString();
    }
    return QByteArray("\xEF\xBB\xBF") + lines.join(QStringLiteral("\r\n")).toUtf8() + "\r\n";
}

void PropertyStore::StoreTo() const
{
    WriteFileAtomically(StorageName, Serialize());
}

void PropertyStore::RestoreFrom() const
{
    QFile file(StorageName);
    // With no file yet, every control simply keeps its current state.
    if (!file.exists())
        return;
    if (!file.open(QIODevice::ReadOnly))
        throw Error(
            QStringLiteral("Die Datei \"%1\" kann nicht gelesen werden: %2").arg(StorageName, file.errorString()));
    Apply(file.readAll());
}

void PropertyStore::Apply(const QByteArray& content) const
{
    const QList<Section> sections = Parse(content);
    // Without a Main section, or with a Version other than 1 or 2, quoted values keep their
    // backslashes as written. If Version appears more than once, the last one counts.
    bool escapes = false;
    if (const Section* main = Find(sections, QStringLiteral("Main"))) {
        for (const auto& [key, value] : main->Keys)
            if (key.compare(QLatin1String("Version"), Qt::CaseInsensitive) == 0)
                escapes = value == QLatin1String("1") || value == QLatin1String("2");
    }
    for (const Item& item : items) {
        const Section* section =
            Find(sections, QStringLiteral("%1: %2").arg(item.Control->objectName(), ComponentClass));
        if (!section)
            continue;
        // Keys are applied in file order, so a repeated key is applied again and its last value
        // stays. Each key goes to at most one property: the first in the item's list that matches.
        for (const auto& [key, raw] : section->Keys) {
            for (const QString& property : item.Properties) {
                if (property != ItemsProperty && key.compare(property, Qt::CaseInsensitive) == 0) {
                    ApplyValue(item.Control, property, Decode(raw, escapes));
                    break;
                }
            }
        }
    }
}
