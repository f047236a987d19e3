/*
 * Item delegate that measures and paints cards. Each field is read from the model by its role and
 * turned into text by FieldText, or into a pixmap by Picture for picture fields. FieldHeight gives
 * the room a field takes and is shared by sizeHint and paint, so a card is drawn in the places it
 * was measured. Decoded pixmaps live in a QCache keyed by the item's keyRole value.
 */
#include "platform/widgets/CardDelegate.h"

#include <QDateTime>
#include <QPainter>
#include <QPainterPath>
#include <QTextLayout>

CardDelegate::CardDelegate(QList<Field> fields, int keyRole, int nameRole, QObject* parent)
    : QStyledItemDelegate(parent),
      fields(std::move(fields)),
      keyRole(keyRole),
      nameRole(nameRole)
{ }

QString CardDelegate::Name(const QModelIndex& index) const
{
    // The last field showing nameRole decides how the name is formatted; with no such field it is
    // plain text.
    Kind kind = Kind::Text;
    for (const Field& f : fields)
        if (f.Role == nameRole)
            kind = f.Shows;
    return FieldText(index.data(nameRole), kind);
}

QStringList CardDelegate::OtherTexts(const QModelIndex& index) const
{
    QStringList texts;
    for (const Field& f : fields) {
        if (f.Role == nameRole || f.Shows == Kind::Picture)
            continue;
        const QString text = FieldText(index.data(f.Role), f.Shows);
        if (!text.isEmpty())
            texts << text;
    }
    return texts;
}

QString CardDelegate::FieldText(const QVariant& value, Kind kind)
{
    if (kind == Kind::DateTime) {
        const QDateTime t = value.toDateTime();
        return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : QString();
    }
    QString text = value.toString();
    if (kind == Kind::Lines)
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n")).replace(QLatin1Char('\r'), QLatin1Char('\n'));
    return text;
}

int CardDelegate::WrappedLines(const QString& text, const QFont& font, int width, QPainter* painter, QPoint topLeft)
{
    const int lineHeight = QFontMetrics(font).lineSpacing();
    QTextOption option(Qt::AlignHCenter);
    option.setWrapMode(QTextOption::WrapAtWordBoundaryOrAnywhere);
    int y = 0;
    // Each paragraph is laid out on its own while y runs on through all of them, so every line
    // sits a full lineSpacing below the one before; 3 lines at 16 pixels return 48.
    for (const QString& paragraph : text.split(QLatin1Char('\n'))) {
        QTextLayout layout(paragraph, font);
        layout.setTextOption(option);
        layout.beginLayout();
        for (QTextLine line = layout.createLine(); line.isValid(); line = layout.createLine()) {
            line.setLineWidth(width);
            line.setPosition(QPointF(0, y));
            y += lineHeight;
        }
        layout.endLayout();
        if (painter)
            layout.draw(painter, topLeft);
    }
    return y;
}

int CardDelegate::FieldHeight(const QStyleOptionViewItem& option, const QModelIndex& index, const Field& f) const
{
    const QVariant value = index.data(f.Role);
    if (f.Shows == Kind::Picture)
        return value.toByteArray().isEmpty() ? 0 : PictureHeight;
    const QString text = FieldText(value, f.Shows);
    if (text.isEmpty())
        return 0;
    // Wrapped at the width set by SetCardWidth less both paddings, the same inner width paint uses
    // for a card of that width.
    if (f.Shows == Kind::Lines)
        return WrappedLines(text, option.font, cardWidth - 2 * Padding);
    return option.fontMetrics.lineSpacing();
}

QSize CardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    // Two one-line text fields with 16-pixel lines give 10 + (16 + 3) * 2 = 48.
    int height = 2 * Padding;
    for (const Field& f : fields)
        if (const int h = FieldHeight(option, index, f))
            height += h + FieldGap;
    return {cardWidth, height};
}

int CardDelegate::TypicalHeight(const QStyleOptionViewItem& option) const
{
    int height = 2 * Padding;
    for (const Field& f : fields)
        height += (f.Shows == Kind::Picture ? PictureHeight : option.fontMetrics.lineSpacing()) + FieldGap;
    return height;
}

QPixmap CardDelegate::Picture(const QModelIndex& index, int role) const
{
    // QCache owns each inserted pixmap at a cost of 1, so up to 400 decoded pictures are kept. A
    // failed decode is cached as a null pixmap and is not tried again until ClearPictures or until
    // it leaves the cache.
    const qint64 key = index.data(keyRole).toLongLong();
    if (QPixmap* cached = pictures.object(key))
        return *cached;
    QPixmap pixmap;
    pixmap.loadFromData(index.data(role).toByteArray());
    pictures.insert(key, new QPixmap(pixmap));
    return pixmap;
}

void CardDelegate::paint(QPainter* painter, const QStyleOptionViewItem& option, const QModelIndex& index) const
{
    painter->save();
    painter->setRenderHint(QPainter::Antialiasing);
    painter->setFont(option.font);
    const QPalette& pal = option.palette;
    const bool selected = option.state & QStyle::State_Selected;
    // The half-pixel inset puts the 1-pixel outline on pixel centres.
    const QRectF card = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(card, 4, 4);
    painter->fillPath(outline, pal.color(QPalette::Base));
    painter->setPen(QPen(selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Mid), selected ? 2 : 1));
    painter->drawPath(outline);

    const int inner = option.rect.width() - 2 * Padding;
    const int left = option.rect.left() + Padding;
    int y = option.rect.top() + Padding;
    painter->setPen(pal.color(QPalette::Text));
    for (const Field& f : fields) {
        const int h = FieldHeight(option, index, f);
        if (h == 0)
            continue;
        if (f.Shows == Kind::Picture) {
            const QPixmap pixmap = Picture(index, f.Role);
            if (!pixmap.isNull()) {
                // Scaled to fit the inner width by PictureHeight, keeping the aspect ratio, then
                // centred across the card and within the picture band.
                const QSize size = pixmap.size().scaled(QSize(inner, PictureHeight), Qt::KeepAspectRatio);
                const QRect target(option.rect.left() + (option.rect.width() - size.width()) / 2,
                                   y + (PictureHeight - size.height()) / 2, size.width(), size.height());
                painter->drawPixmap(target, pixmap);
            }
        } else if (f.Shows == Kind::Lines) {
            WrappedLines(FieldText(index.data(f.Role), f.Shows), option.font, inner, painter, QPoint(left, y));
        } else {
            // Single-line fields are cut with an ellipsis at the inner width.
            const QString text =
                option.fontMetrics.elidedText(FieldText(index.data(f.Role), f.Shows), Qt::ElideRight, inner);
            painter->drawText(QRect(left, y, inner, h), Qt::AlignHCenter | Qt::AlignTop, text);
        }
        y += h + FieldGap;
    }
    painter->restore();
}
