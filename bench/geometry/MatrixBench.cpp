// Point transforms and 4x4 products of kovBaseMatrix4d and kovBaseMatrix3d
// against Eigen on the same prepared points and matrices: an affine
// transform of points (ours reads the upper three rows of its matrix, like
// Eigen's Affine3d), a 3x3 rotation and full 4x4 products.
#include <tresk/geometry/BaseMatrix3d.h>
#include <tresk/geometry/BaseMatrix4d.h>
#include <tresk/geometry/BaseVector3d.h>

#include <cmath>
#include <cstddef>
#include <cstdlib>
#include <random>
#include <vector>

#include <Eigen/Dense>
#include <benchmark/benchmark.h>

namespace {

// Fills one set of random points and matrices twice, once in each library's types, and times the
// same operation on both. Data() builds the set on its first call, and the constructor aborts the
// program if the two affine transforms disagree. The six benchmarks then follow one pattern: fetch
// the data, allocate the output, overwrite it in each iteration, and report items processed. They
// share the prepared data read-only, so they can run in any order or alone.
constexpr std::size_t kPointCount = 1'000'000;
constexpr std::size_t kMatrixCount = 4096;

// Each ours/Eigen pair of members holds the same doubles. Code that changes one member of a pair
// has to change the other too, or the timings compare different work.
struct PreparedData {
    std::vector<kovBaseVector3d> points;
    std::vector<Eigen::Vector3d> eigenPoints;
    kovBaseMatrix4d transform;
    Eigen::Affine3d eigenTransform;
    kovBaseMatrix3d rotation;
    Eigen::Matrix3d eigenRotation;
    std::vector<kovBaseMatrix4d> matrices;
    std::vector<Eigen::Matrix4d> eigenMatrices;

    PreparedData() {
        // The fixed seed gives each run the same sequence of draws, so timings of separate runs
        // refer to the same input.
        std::mt19937 random(42);
        std::uniform_real_distribution<double> coordinate(-100.0, 100.0);
        points.reserve(kPointCount);
        for (std::size_t i = 0; i < kPointCount; ++i) {
            // The draws are named first because the initialisers run from left to right, while the
            // order of function arguments is unspecified. It also lets both libraries receive the
            // same three values.
            const double x = coordinate(random), y = coordinate(random), z = coordinate(random);
            points.emplace_back(x, y, z);
            eigenPoints.emplace_back(x, y, z);
        }
        rotation = kovBaseMatrix3d::getRotationMatrix(0.7, kovBaseVector3d(1.0, 2.0, 3.0).getNormal());
        transform.graphicSetRotation(rotation);
        transform.graphicAddScale(1.5, 0.5, 2.0);
        transform.graphicSetTranslation(10.0, -20.0, 30.0);
        // Eigen's matrices are copied element by element from ours instead of being built from the
        // angle, so both sides hold identical numbers whatever conventions the building functions
        // follow.
        for (int row = 0; row < 3; ++row) {
            for (int column = 0; column < 3; ++column) eigenRotation(row, column) = rotation[row][column];
        }
        // A default-constructed Affine3d is uninitialised, so all 16 elements are written here,
        // including the bottom row.
        for (int row = 0; row < 4; ++row) {
            for (int column = 0; column < 4; ++column) eigenTransform.matrix()(row, column) = transform[row][column];
        }
        // Has to come after both the points and the two transforms are filled, since it reads all
        // of them.
        CheckSameTransform();
        std::uniform_real_distribution<double> element(-2.0, 2.0);
        for (std::size_t i = 0; i < kMatrixCount; ++i) {
            kovBaseMatrix4d m;
            Eigen::Matrix4d e;
            for (int row = 0; row < 4; ++row) {
                // The chained assignment runs from right to left: one draw goes into e and then
                // into m, so both matrices get the same element.
                for (int column = 0; column < 4; ++column) m[row][column] = e(row, column) = element(random);
            }
            matrices.push_back(m);
            eigenMatrices.push_back(e);
        }
    }
    // Both transforms give the same point, so both do the same work.
    void CheckSameTransform() const;
};

void PreparedData::CheckSameTransform() const {
    kovBaseVector3d ours = points[0];
    transform.graphicApplyTransformToVector(ours);
    const Eigen::Vector3d theirs = eigenTransform * eigenPoints[0];
    const double difference = std::fabs(ours.getX() - theirs.x()) + std::fabs(ours.getY() - theirs.y()) +
                              std::fabs(ours.getZ() - theirs.z());
    // The negated comparison also aborts when the difference is NaN, which "difference >= 1e-9"
    // would let through. Results stay within a few hundred, where double rounding is around 1e-13,
    // so the limit leaves ample room. Unlike assert, this check remains in builds with NDEBUG.
    if (!(difference < 1e-9)) std::abort();
}

const PreparedData& Data() {
    // Built once, before the timed loop of whichever benchmark asks first. The library may call a
    // benchmark function several times to settle its iteration count, and those calls reuse the
    // object.
    static const PreparedData data;
    return data;
}

void BM_TransformPoints4d_Tresk(benchmark::State& state) {
    const PreparedData& data = Data();
    std::vector<kovBaseVector3d> out(kPointCount);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kPointCount; ++i) {
            // Our transform works in place, so the point is copied first. Without the copy the
            // const input could not be used, and repeated iterations would transform their own
            // results.
            kovBaseVector3d point = data.points[i];
            data.transform.graphicApplyTransformToVector(point);
            out[i] = point;
        }
        // DoNotOptimize makes the buffer's address escape and ClobberMemory makes its contents
        // count as read. Without the pair the compiler could drop the stores, and the work with
        // them.
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPointCount);
}
BENCHMARK(BM_TransformPoints4d_Tresk);

void BM_TransformPoints4d_Eigen(benchmark::State& state) {
    const PreparedData& data = Data();
    std::vector<Eigen::Vector3d> out(kPointCount);
    for (auto _ : state) {
        // An Affine3d times a three-component vector applies the 3x3 part and adds the
        // translation, so no fourth coordinate is needed.
        for (std::size_t i = 0; i < kPointCount; ++i) out[i].noalias() = data.eigenTransform * data.eigenPoints[i];
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPointCount);
}
BENCHMARK(BM_TransformPoints4d_Eigen);

void BM_TransformPoints3d_Tresk(benchmark::State& state) {
    const PreparedData& data = Data();
    std::vector<kovBaseVector3d> out(kPointCount);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kPointCount; ++i) out[i] = data.rotation * data.points[i];
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPointCount);
}
BENCHMARK(BM_TransformPoints3d_Tresk);

void BM_TransformPoints3d_Eigen(benchmark::State& state) {
    const PreparedData& data = Data();
    std::vector<Eigen::Vector3d> out(kPointCount);
    for (auto _ : state) {
        // noalias promises that the output does not overlap the operands, so Eigen can write the
        // product without a temporary.
        for (std::size_t i = 0; i < kPointCount; ++i) out[i].noalias() = data.eigenRotation * data.eigenPoints[i];
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kPointCount);
}
BENCHMARK(BM_TransformPoints3d_Eigen);

void BM_MatrixProduct4d_Tresk(benchmark::State& state) {
    const PreparedData& data = Data();
    std::vector<kovBaseMatrix4d> out(kMatrixCount);
    for (auto _ : state) {
        // Each matrix is multiplied by its successor, and the modulo closes the ring: i = 4095
        // takes matrix 0 as its right operand. Every matrix is thus used once on each side.
        for (std::size_t i = 0; i < kMatrixCount; ++i) out[i] = data.matrices[i] * data.matrices[(i + 1) % kMatrixCount];
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMatrixCount);
}
BENCHMARK(BM_MatrixProduct4d_Tresk);

void BM_MatrixProduct4d_Eigen(benchmark::State& state) {
    const PreparedData& data = Data();
    std::vector<Eigen::Matrix4d> out(kMatrixCount);
    for (auto _ : state) {
        for (std::size_t i = 0; i < kMatrixCount; ++i) {
            out[i].noalias() = data.eigenMatrices[i] * data.eigenMatrices[(i + 1) % kMatrixCount];
        }
        benchmark::DoNotOptimize(out.data());
        benchmark::ClobberMemory();
    }
    state.SetItemsProcessed(state.iterations() * kMatrixCount);
}
BENCHMARK(BM_MatrixProduct4d_Eigen);

}  // namespace
