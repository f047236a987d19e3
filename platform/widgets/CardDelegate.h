#pragma once

#include <QCache>
#include <QList>
#include <QPixmap>
#include <QStyledItemDelegate>

// Draws one item of a model as a card: its fields one under the other, centred,
// without captions. A picture field holds encoded image bytes (JPEG, PNG...), decoded
// only when the card is drawn and kept for the cards drawn last.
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
    // Height of a picture field, and lines shown of a Lines field.
    static constexpr int PictureHeight = 180;
    static constexpr int LinesShown = 3;
    static constexpr int Padding = 5;

    // `keyRole` names each item for the picture cache (an ID).
    CardDelegate(QList<Field> fields, int keyRole, QObject* parent = nullptr);

    void SetCardWidth(int width) { cardWidth = width; }
    int CardWidth() const { return cardWidth; }

    QSize sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    void paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const override;
    // Forgets the decoded pictures (after the model changed its data).
    void ClearPictures() { pictures.clear(); }

    // The text a Text, DateTime or Lines field shows.
    static QString FieldText(const QVariant& value, Kind kind);

private:
    QPixmap Picture(const QModelIndex& index, int role) const;

    QList<Field> fields;
    int keyRole;
    int cardWidth = 150;
    mutable QCache<qint64, QPixmap> pictures{400};
};
