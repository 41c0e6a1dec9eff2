# Nothing waits for the level file; once it has loaded, a first run has created the store with
# its first-run values.
expect /shell/levelFile "loading"
expect /stores/Zembra {}
frames 1
expect /shell/levelFile "loaded"
expect /stores/Zembra/previouslyViewed true
expect /stores/Zembra/askValetCount 15
expect /stores/Zembra/levelsCompleted/starting/0/locked false
expect /stores/Zembra/levelsCompleted/starting/1/locked true
expect /stores/Zembra/levelsCompleted/starting/139/locked true
expect /stores/Zembra/carNumberStatus false
expect /stores/Zembra/userRated false
expect /stores/Zembra/showHelp true
expect /stores/Zembra/firstTimeUser true
expect /stores/Zembra/currentLevelNum 1
expect /stores/Zembra/specialValet1PopUpShown false
expect /stores/Zembra/specialValet2PopUpShown false
expect /stores/Zembra/valetUsedCount 0
expect /stores/Zembra/versionNum "1.4"
