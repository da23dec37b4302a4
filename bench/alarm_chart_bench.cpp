// The alarm windows' charts painted offscreen into an image: the week chart of an alarm whose four
// channels act on every day, and the ten-year chart of a yearly alarm.

#include "ui/alarm_charts.h"

#include <QImage>
#include <QPainter>

#include <benchmark/benchmark.h>

namespace {

using namespace ladder;

void fillAlarms(ProjectDocument& doc) {
    doc.edit(BlockSet::of({block::WeeklyAlarmTable, block::YearlyAlarmTable}), [](Project& p) {
        for (int c = 0; c < 4; ++c) {
            WeeklyAlarmChannel& ch = p.WeeklyAlarmTable[0][static_cast<std::size_t>(c)];
            ch.OnEnabled = 1;
            ch.OnTime = 60 + 300 * c;
            ch.OffEnabled = 1;
            ch.OffTime = 200 + 300 * c;
            ch.Days = {1, 1, 1, 1, 1, 1, 1};
        }
        YearlyAlarmChannel& y = p.YearlyAlarmTable[0][0];
        y.OnDay = 15;
        y.OnMonth = 3;
        y.OffDay = 20;
        y.OffMonth = 10;
    });
}

template <typename Chart> void paintChart(benchmark::State& state) {
    ProjectDocument doc;
    fillAlarms(doc);
    Chart chart(doc);
    chart.setAlarm(1);
    QImage image(chart.size(), QImage::Format_ARGB32_Premultiplied);
    for (auto _ : state) {
        QPainter painter(&image);
        chart.paintChart(painter);
        painter.end();
        benchmark::DoNotOptimize(image.constBits());
    }
}

void weekChart(benchmark::State& state) {
    paintChart<TWeekChart>(state);
}
BENCHMARK(weekChart)->Unit(benchmark::kMillisecond);

void yearChart(benchmark::State& state) {
    paintChart<TYearChart>(state);
}
BENCHMARK(yearChart)->Unit(benchmark::kMillisecond);

} // namespace
