# The host's report of field records, compiled into the test from its sources, so that a model
# built by the test is reported without an importer of field records.
set(TEST_EXTRA_LIBS nlohmann_json::nlohmann_json)
set(EXCHANGE_DIR ${CMAKE_SOURCE_DIR}/apps/exchange)
list(APPEND srcs ${EXCHANGE_DIR}/RecordsReport.cpp ${EXCHANGE_DIR}/JsonWriter.cpp ${EXCHANGE_DIR}/HostText.cpp)
set(TEST_EXTRA_INCLUDES ${EXCHANGE_DIR})
