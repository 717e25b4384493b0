# Debian packages the build and the program need (sourced by the scripts).
BUILD_PACKAGES=(
  build-essential cmake ninja-build pkg-config ccache
  qt6-base-dev qt6-charts-dev libcurl4-openssl-dev libsodium-dev libsqlite3-dev libcpp-httplib-dev
  libzxing-dev libqrencode-dev
  fonts-wqy-microhei
)
TEST_PACKAGES=(libgtest-dev libgmock-dev clang-format)
BENCH_PACKAGES=(libbenchmark-dev nlohmann-json3-dev rapidjson-dev libsimdjson-dev)
