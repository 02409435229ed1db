// One- and two-dimensional table lookups of CLinearInterpolation and
// CLinearInterpolation2D against GSL's linear and bilinear interpolation, on
// the same prepared tables and arguments.
#include <tresk/geometry/LinearInterpolation.h>
#include <tresk/geometry/LinearInterpolation2D.h>

#include <cmath>
#include <cstddef>
#include <random>
#include <vector>

#include <benchmark/benchmark.h>
#include <gsl/gsl_errno.h>
#include <gsl/gsl_interp.h>
#include <gsl/gsl_interp2d.h>

namespace {

// Data prepares the tables and query points once, and each benchmark loads them into its own table
// object before the timed loop, so that lookups alone are measured. One iteration answers all
// 4,096 queries and sums the results, which keeps the compiler from removing the lookups. The
// benchmarks do not compare the sums of the two libraries with each other.
constexpr int kPointCount = 1000;
constexpr int kGridSize = 100;
constexpr std::size_t kQueryCount = 4096;

struct PreparedData {
    std::vector<double> xKeys, yValues, queries;
    std::vector<double> gridX, gridY, gridZ;  // gridZ[j * kGridSize + i] is z at (gridX[i], gridY[j])
    std::vector<double> queriesX, queriesY;

    PreparedData() {
        // The fixed seed gives the same tables and queries on each run. The generator is shared,
        // so an extra draw shifts everything drawn after it.
        std::mt19937 random(7);
        // Steps of at least 0.5 keep the keys strictly ascending, which GSL requires, and the
        // uneven spacing means an interval cannot be found by a simple division.
        std::uniform_real_distribution<double> spacing(0.5, 1.5);
        double x = 0.0;
        for (int i = 0; i < kPointCount; ++i) {
            xKeys.push_back(x);
            yValues.push_back(std::sin(x * 0.01) * 100.0);
            x += spacing(random);
        }
        // The queries lie between the first and last key, so neither side has to extrapolate.
        std::uniform_real_distribution<double> inTable(xKeys.front(), xKeys.back());
        for (std::size_t i = 0; i < kQueryCount; ++i) queries.push_back(inTable(random));

        for (int i = 0; i < kGridSize; ++i) {
            // x runs from 0 to 198 in steps of 2 and y from 1 to 298 in steps of 3.
            gridX.push_back(i * 2.0);
            gridY.push_back(i * 3.0 + 1.0);
        }
        for (int j = 0; j < kGridSize; ++j) {
            // x runs fastest, the layout GSL expects. Entry 302 is j = 3, i = 2, so z at x = 4, y
            // = 10.
            for (int i = 0; i < kGridSize; ++i) gridZ.push_back(std::sin(gridX[i] * 0.05) * std::cos(gridY[j] * 0.03));
        }
        std::uniform_real_distribution<double> inX(gridX.front(), gridX.back());
        std::uniform_real_distribution<double> inY(gridY.front(), gridY.back());
        for (std::size_t i = 0; i < kQueryCount; ++i) {
            queriesX.push_back(inX(random));
            queriesY.push_back(inY(random));
        }
    }
};

const PreparedData& Data() {
    static const PreparedData data;
    return data;
}

void BM_Interpolate1d_Tresk(benchmark::State& state) {
    const PreparedData& data = Data();
    CLinearInterpolation table;
    for (int i = 0; i < kPointCount; ++i) table.Add(data.xKeys[i], data.yValues[i]);
    for (auto _ : state) {
        double sum = 0.0;
        for (double x : data.queries) sum += table.GetY(x, false);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kQueryCount);
}
BENCHMARK(BM_Interpolate1d_Tresk);

void BM_Interpolate1d_Gsl(benchmark::State& state) {
    const PreparedData& data = Data();
    // GSL's default handler aborts the program on an error; with it off, the calls return an error
    // code or NaN.
    gsl_set_error_handler_off();
    gsl_interp* interpolation = gsl_interp_alloc(gsl_interp_linear, kPointCount);
    // The accelerator remembers the last interval found. With random queries the next one usually
    // lies elsewhere, and GSL falls back to a binary search.
    gsl_interp_accel* accelerator = gsl_interp_accel_alloc();
    gsl_interp_init(interpolation, data.xKeys.data(), data.yValues.data(), kPointCount);
    for (auto _ : state) {
        double sum = 0.0;
        for (double x : data.queries) {
            sum += gsl_interp_eval(interpolation, data.xKeys.data(), data.yValues.data(), x, accelerator);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kQueryCount);
    gsl_interp_accel_free(accelerator);
    gsl_interp_free(interpolation);
}
BENCHMARK(BM_Interpolate1d_Gsl);

void BM_Interpolate2d_Tresk(benchmark::State& state) {
    const PreparedData& data = Data();
    // One more row and column than the grid, because index 0 in each direction holds the keys.
    CLinearInterpolation2D grid(kGridSize + 1, kGridSize + 1);
    for (int i = 0; i < kGridSize; ++i) {
        // The x keys lie at (i + 1, 0) and the y keys at (0, i + 1). The corner (0, 0) belongs to
        // neither and is not set.
        grid.SetAt(i + 1, 0, data.gridX[i]);
        grid.SetAt(0, i + 1, data.gridY[i]);
    }
    for (int j = 0; j < kGridSize; ++j) {
        // Shifted by one past the keys: entry 302, with i = 2 and j = 3, goes to (3, 4).
        for (int i = 0; i < kGridSize; ++i) grid.SetAt(i + 1, j + 1, data.gridZ[j * kGridSize + i]);
    }
    for (auto _ : state) {
        double sum = 0.0;
        // The two query arrays are read in step, one point per index.
        for (std::size_t k = 0; k < kQueryCount; ++k) sum += grid.GetZ(data.queriesX[k], data.queriesY[k], false);
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kQueryCount);
}
BENCHMARK(BM_Interpolate2d_Tresk);

void BM_Interpolate2d_Gsl(benchmark::State& state) {
    const PreparedData& data = Data();
    gsl_set_error_handler_off();
    gsl_interp2d* interpolation = gsl_interp2d_alloc(gsl_interp2d_bilinear, kGridSize, kGridSize);
    // Each axis needs its own accelerator, since the remembered interval of x says nothing about
    // y.
    gsl_interp_accel* xAccelerator = gsl_interp_accel_alloc();
    gsl_interp_accel* yAccelerator = gsl_interp_accel_alloc();
    // The object does not keep the arrays, so the same ones are passed again to each evaluation
    // below.
    gsl_interp2d_init(interpolation, data.gridX.data(), data.gridY.data(), data.gridZ.data(), kGridSize, kGridSize);
    for (auto _ : state) {
        double sum = 0.0;
        for (std::size_t k = 0; k < kQueryCount; ++k) {
            sum += gsl_interp2d_eval(interpolation, data.gridX.data(), data.gridY.data(), data.gridZ.data(),
                                     data.queriesX[k], data.queriesY[k], xAccelerator, yAccelerator);
        }
        benchmark::DoNotOptimize(sum);
    }
    state.SetItemsProcessed(state.iterations() * kQueryCount);
    gsl_interp_accel_free(yAccelerator);
    gsl_interp_accel_free(xAccelerator);
    gsl_interp2d_free(interpolation);
}
BENCHMARK(BM_Interpolate2d_Gsl);

}  // namespace
