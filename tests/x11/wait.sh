# Shared by the X server test scripts; sourced, not run.

# Runs a test command every tenth of a second until it succeeds, for at
# most ten seconds.
wait_until() {
    for _ in $(seq 1 100); do
        "$@" && return 0
        sleep 0.1
    done
    return 1
}
