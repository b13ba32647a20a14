# The scenarios that play against a real server in a child process compare whole traces between runs; they
# run alone, so a machine loaded by the rest of the suite cannot reorder the answers of one frame.
set(drenn_serial_tests
    SessionScenario.ANewPlayerMeetsTheGameAndTwoFreshLaunchesPrintTheSame
    SessionScenario.ASecondLaunchInTheSameFolderContinuesTheAccount
    OnlineRunScenario.ARevivedRunIsReportedACrateOpenedAndAVideoCollectedTheSameWayTwice
    OnlineRunScenario.ASecondLaunchInTheSameFolderShowsTheStoredProgress
    AccountsScenario.LinksSwitchesAndTransfersTheSameWayTwiceWithoutAnyIdOrCode
    PlatformScenario.APlatformUserSignsInLeavesComesBackAndWatchesAVideoTheSameWayTwice)
set_tests_properties(${drenn_serial_tests} PROPERTIES RUN_SERIAL TRUE)
