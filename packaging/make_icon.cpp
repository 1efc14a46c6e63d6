// Draws the program's icon, a glossy red lotto ball numbered 49, as square PNGs of the sizes
// given: make_icon OUTDIR 48 128 256 writes OUTDIR/velokran-48.png and so on.
#include <QFont>
#include <QGuiApplication>
#include <QImage>
#include <QPainter>
#include <QPainterPath>
#include <QRadialGradient>
#include <QString>

#include <cstdio>

namespace {

QImage drawBall(int size) {
    QImage image(size, size, QImage::Format_ARGB32_Premultiplied);
    image.fill(Qt::transparent);
    QPainter p(&image);
    p.setRenderHint(QPainter::Antialiasing);
    p.setRenderHint(QPainter::TextAntialiasing);
    p.scale(size / 256.0, size / 256.0); // drawn on a 256 grid

    // A soft shadow under the ball, then the ball lit from the upper left.
    QRadialGradient shadow(QPointF(128, 236), 90);
    shadow.setColorAt(0, QColor(0, 0, 0, 90));
    shadow.setColorAt(1, QColor(0, 0, 0, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shadow);
    p.drawEllipse(QPointF(128, 236), 92, 16);

    QRadialGradient body(QPointF(128, 120), 118, QPointF(92, 78));
    body.setColorAt(0.0, QColor(255, 120, 110));
    body.setColorAt(0.45, QColor(222, 24, 28));
    body.setColorAt(0.85, QColor(150, 6, 12));
    body.setColorAt(1.0, QColor(100, 0, 6));
    p.setBrush(body);
    p.drawEllipse(QPointF(128, 122), 112, 112);

    // The white number disc, slightly shaded towards its rim.
    QRadialGradient disc(QPointF(128, 124), 58, QPointF(116, 110));
    disc.setColorAt(0.0, QColor(255, 255, 255));
    disc.setColorAt(0.8, QColor(246, 244, 240));
    disc.setColorAt(1.0, QColor(214, 208, 204));
    p.setBrush(disc);
    p.drawEllipse(QPointF(128, 124), 58, 58);

    QFont font(QStringLiteral("DejaVu Sans"));
    font.setBold(true);
    font.setPixelSize(64);
    p.setFont(font);
    p.setPen(QColor(40, 20, 20));
    p.drawText(QRectF(70, 66, 116, 116), Qt::AlignCenter, QStringLiteral("49"));

    // The gloss: a pale crescent along the top of the ball.
    QPainterPath gloss;
    gloss.addEllipse(QRectF(50, 20, 130, 70));
    QLinearGradient shine(QPointF(0, 20), QPointF(0, 90));
    shine.setColorAt(0, QColor(255, 255, 255, 190));
    shine.setColorAt(1, QColor(255, 255, 255, 0));
    p.setPen(Qt::NoPen);
    p.setBrush(shine);
    p.drawPath(gloss);
    p.end();
    return image;
}

} // namespace

int main(int argc, char** argv) {
    QGuiApplication app(argc, argv);
    if (argc < 3) {
        std::fprintf(stderr, "usage: make_icon OUTDIR SIZE...\n");
        return 2;
    }
    const QString dir = QString::fromLocal8Bit(argv[1]);
    for (int i = 2; i < argc; ++i) {
        const int size = QString::fromLocal8Bit(argv[i]).toInt();
        const QString path = QStringLiteral("%1/velokran-%2.png").arg(dir).arg(size);
        if (size <= 0 || !drawBall(size).save(path)) {
            std::fprintf(stderr, "cannot write %s\n", qPrintable(path));
            return 1;
        }
    }
    return 0;
}
