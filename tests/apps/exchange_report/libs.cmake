# The host's report of field records, reached through the host library, so that a model built by
# the test is reported without an importer of field records.
set(TEST_EXTRA_LIBS exchange_host nlohmann_json::nlohmann_json)
