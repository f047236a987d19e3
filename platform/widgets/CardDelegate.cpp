#include "platform/widgets/CardDelegate.h"

#include <QApplication>
#include <QDateTime>
#include <QPainter>
#include <QPainterPath>

CardDelegate::CardDelegate(QList<Field> fields, int keyRole, QObject* parent)
    : QStyledItemDelegate(parent),
      fields(std::move(fields)),
      keyRole(keyRole)
{ }

QString CardDelegate::FieldText(const QVariant& value, Kind kind)
{
    if (kind == Kind::DateTime) {
        const QDateTime t = value.toDateTime();
        return t.isValid() ? t.toString(QStringLiteral("dd.MM.yyyy HH:mm:ss")) : QString();
    }
    QString text = value.toString();
    if (kind == Kind::Lines)
        text.replace(QStringLiteral("\r\n"), QStringLiteral("\n"));
    return text;
}

QSize CardDelegate::sizeHint(const QStyleOptionViewItem& option, const QModelIndex&) const
{
    // Every card has the same height, so the view lays out thousands of cards without
    // reading them.
    const int line = option.fontMetrics.lineSpacing();
    int height = Padding;
    for (const Field& f : fields)
        height += (f.Shows == Kind::Picture ? PictureHeight : f.Shows == Kind::Lines ? line * LinesShown : line) + 3;
    return {cardWidth, height + Padding};
}

QPixmap CardDelegate::Picture(const QModelIndex& index, int role) const
{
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
    const QPalette& pal = option.palette;
    const bool selected = option.state & QStyle::State_Selected;
    const QRectF card = QRectF(option.rect).adjusted(0.5, 0.5, -0.5, -0.5);
    QPainterPath outline;
    outline.addRoundedRect(card, 4, 4);
    painter->fillPath(outline, pal.color(QPalette::Base));
    painter->setPen(QPen(selected ? pal.color(QPalette::Highlight) : pal.color(QPalette::Mid), selected ? 2 : 1));
    painter->drawPath(outline);

    const int line = option.fontMetrics.lineSpacing();
    const int inner = option.rect.width() - 2 * Padding;
    int y = option.rect.top() + Padding;
    painter->setPen(pal.color(QPalette::Text));
    for (const Field& f : fields) {
        if (f.Shows == Kind::Picture) {
            const QPixmap pixmap = Picture(index, f.Role);
            if (!pixmap.isNull()) {
                const QSize size = pixmap.size().scaled(QSize(inner, PictureHeight), Qt::KeepAspectRatio);
                const QRect target(option.rect.left() + (option.rect.width() - size.width()) / 2,
                                   y + (PictureHeight - size.height()) / 2, size.width(), size.height());
                painter->drawPixmap(target, pixmap);
            }
            y += PictureHeight + 3;
            continue;
        }
        const int lines = f.Shows == Kind::Lines ? LinesShown : 1;
        const QRect box(option.rect.left() + Padding, y, inner, line * lines);
        QString text = FieldText(index.data(f.Role), f.Shows);
        if (lines == 1)
            text = option.fontMetrics.elidedText(text, Qt::ElideRight, inner);
        painter->drawText(box, Qt::AlignHCenter | Qt::AlignTop | Qt::TextWordWrap, text);
        y += line * lines + 3;
    }
    painter->restore();
}
