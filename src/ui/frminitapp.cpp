/*
 * Paints a welcome picture in memory and shows it as a borderless splash window while start-up
 * runs. PaintWelcomePicture draws a vertical gradient, the product title, a subtitle, a row of
 * seven numbered balls (each drawn by PaintBall) and a loading note. The constructor puts that
 * picture into a label, gives the window exactly the picture's size and centres it on the primary
 * screen. ShowNow puts it on screen at once.
 */
#include "ui/frminitapp.h"

#include <QApplication>
#include <QLabel>
#include <QLinearGradient>
#include <QPainter>
#include <QPalette>
#include <QPixmap>
#include <QRadialGradient>
#include <QScreen>

#include "ui/AppFont.h"
#include "ui/Product.h"

namespace quorvex {
namespace {

constexpr QSize kWelcomeSize(480, 270);

void PaintBall(QPainter& painter, QPointF centre, double radius, const QString& number) {
    // The gradient's centre sits a third of the radius up and left of the ball's centre, so the
    // ball looks lit from its upper left.
    QRadialGradient shine(centre - QPointF(radius / 3, radius / 3), radius * 1.4);
    shine.setColorAt(0, QColor(255, 236, 200));
    shine.setColorAt(1, QColor(214, 40, 40));
    painter.setPen(Qt::NoPen);
    painter.setBrush(shine);
    painter.drawEllipse(centre, radius, radius);
    painter.setPen(Qt::white);
    painter.setFont(QFont(kSongTi, 13, QFont::Bold));
    // The text box is the ball's bounding square, so centring the text in it centres the number on
    // the ball.
    painter.drawText(QRectF(centre.x() - radius, centre.y() - radius, 2 * radius, 2 * radius),
                     Qt::AlignCenter, number);
}

QPixmap PaintWelcomePicture() {
    // A new pixmap's contents are undefined; the full-rect gradient fill below covers all of it.
    QPixmap picture(kWelcomeSize);
    QPainter painter(&picture);
    painter.setRenderHint(QPainter::Antialiasing);
    painter.setRenderHint(QPainter::TextAntialiasing);

    QLinearGradient sky(0, 0, 0, kWelcomeSize.height());
    sky.setColorAt(0, QColor(20, 34, 84));
    sky.setColorAt(1, QColor(110, 20, 40));
    painter.fillRect(picture.rect(), sky);

    painter.setPen(QColor(255, 215, 90));
    painter.setFont(QFont(kSongTi, 30, QFont::Bold));
    painter.drawText(QRect(0, 30, kWelcomeSize.width(), 60), Qt::AlignCenter, kProductTitle);

    painter.setPen(Qt::white);
    painter.setFont(QFont(kSongTi, 18));
    painter.drawText(QRect(0, 95, kWelcomeSize.width(), 40), Qt::AlignCenter,
                     QStringLiteral("35选7 彩票分析"));

    const double radius = 22;
    const int numbers[] = {3, 8, 12, 19, 24, 30, 35};
    const double spacing = 2 * radius + 12;
    // Centres the row: spacing is 2*22+12 = 56, so firstCentre = (480 - 6*56)/2 = 72 and the last
    // ball sits at 408, 72 from the right edge.
    const double firstCentre = (kWelcomeSize.width() - 6 * spacing) / 2;
    for (int i = 0; i < 7; ++i) {
        // The argument pads each number to two digits, so 3 is shown as "03".
        PaintBall(painter, QPointF(firstCentre + i * spacing, 185), radius,
                  QStringLiteral("%1").arg(numbers[i], 2, 10, QLatin1Char('0')));
    }

    painter.setPen(QColor(200, 200, 200));
    painter.setFont(QFont(kSongTi, 9));
    painter.drawText(QRect(0, 235, kWelcomeSize.width(), 24), Qt::AlignCenter,
                     QStringLiteral("正在加载数据,请稍候……"));
    return picture;
}

}  // namespace

frminitapp::frminitapp()
    : QWidget(nullptr, Qt::SplashScreen | Qt::FramelessWindowHint), ImageWelcom(new QLabel(this)) {
    QPalette black = palette();
    black.setColor(QPalette::Window, Qt::black);
    setPalette(black);
    setAutoFillBackground(true);

    ImageWelcom->setObjectName(QStringLiteral("ImageWelcom"));
    ImageWelcom->setPixmap(PaintWelcomePicture());
    ImageWelcom->move(0, 0);
    ImageWelcom->resize(kWelcomeSize);
    setFixedSize(kWelcomeSize);

    const QRect screen = QApplication::primaryScreen()->geometry();
    // Matches the window's centre to the screen's centre; on a 1920x1080 screen the window lands
    // at (720, 405).
    move(screen.center() - rect().center());
}

void frminitapp::ShowNow() {
    show();
    // repaint paints immediately, whereas update would only schedule a paint that a blocked event
    // loop never reaches.
    repaint();
    QApplication::processEvents();
}

}  // namespace quorvex
