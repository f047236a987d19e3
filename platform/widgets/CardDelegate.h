#pragma once

#include <QCache>
#include <QList>
#include <QPixmap>
#include <QStringList>
#include <QStyledItemDelegate>

// Draws one item of a model as a card: its fields one under the other, centred,
// without captions; a field without a value takes no room. A picture field holds
// encoded image bytes (JPEG, PNG...), decoded only when the card is drawn and kept for
// the cards drawn last; it always takes `PictureHeight`, so measuring a card reads its
// texts and never decodes a picture.
class CardDelegate : public QStyledItemDelegate
{
    Q_OBJECT
public:
    enum class Kind { Text, DateTime, Picture, Lines };
    struct Field
    {
        int Role;
        Kind Shows;
    };
    static constexpr int PictureHeight = 180;
    static constexpr int Padding = 5;
    static constexpr int FieldGap = 3;

    // `keyRole` names each item for the picture cache (an ID); `nameRole` holds the text
    // that names a card, for those who hear the cards instead of seeing them.
    CardDelegate(QList<Field> fields, int keyRole, int nameRole, QObject* parent = nullptr);

    void SetCardWidth(int width) { cardWidth = width; }
    int CardWidth() const { return cardWidth; }

    // The card's own height: its fields with a value, a Lines field with every line it
    // wraps into at the card's width.
    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The height of a card with every field filled and one line of each text.
    int TypicalHeight(const QStyleOptionViewItem& option) const;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // The text the card shows as its name, whole (the card may elide it).
    QString Name(const QModelIndex& index) const;
    // The card's other texts, in the card's order, those without a value left out.
    QStringList OtherTexts(const QModelIndex& index) const;
    // Forgets the decoded pictures (after the model changed its data).
    void ClearPictures() { pictures.clear(); }

    // The text a Text, DateTime or Lines field shows.
    static QString FieldText(const QVariant& value, Kind kind);
    // Lays out several lines of text centred in `width`, breaking between words and
    // inside a word wider than the card; returns the height, and draws the lines with
    // their top left at `topLeft` when a painter is given.
    static int WrappedLines(const QString& text, const QFont& font, int width, QPainter* painter = nullptr,
                            QPoint topLeft = {});

private:
    // The field's height on this card; 0 when the field has no value.
    int FieldHeight(const QStyleOptionViewItem& option, const QModelIndex& index, const Field& f) const;
    QPixmap Picture(const QModelIndex& index, int role) const;

    QList<Field> fields;
    int keyRole;
    int nameRole;
    int cardWidth = 150;
    mutable QCache<qint64, QPixmap> pictures{400};
};
