#pragma once

#include <map>

#include <QIcon>
#include <QProxyStyle>

// The application's style, except that each standard icon asked for without options is made
// once. Every sub-window asks for its title-bar icons as it is made, and the base style reads
// and decodes them from picture files each time: for the inbound target, whose inputs open
// windows all the time, that was a tenth of its time.
class RememberingStyle : public QProxyStyle
{
public:
    using QProxyStyle::QProxyStyle;

    QIcon standardIcon(StandardPixmap standardIcon, const QStyleOption *option = nullptr,
        const QWidget *widget = nullptr) const override;

private:
    mutable std::map<StandardPixmap, QIcon> m_icons;
};
