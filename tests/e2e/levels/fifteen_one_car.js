{
 "speeds": {
  "RED": 2,
  "GREEN": 2,
  "BLUE": 2
 },
 "levels": {
  "grid_starting_1": {
   "config": {
    "bestMoves": 3,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 5,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "obstacles": []
  },
  "grid_starting_2": {
   "config": {
    "bestMoves": 3,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 5,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "obstacles": []
  },
  "grid_starting_3": {
   "config": {
    "bestMoves": 3,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 5,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "obstacles": []
  },
  "grid_starting_4": {
   "config": {
    "bestMoves": 3,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 5,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "obstacles": []
  },
  "grid_starting_5": {
   "config": {
    "bestMoves": 3,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 5,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "obstacles": []
  },
  "grid_starting_6": {
   "config": {
    "bestMoves": 3,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 5,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "obstacles": []
  },
  "grid_starting_7": {
   "config": {
    "bestMoves": 3,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 5,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "obstacles": []
  },
  "grid_starting_8": {
   "config": {
    "bestMoves": 3,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 5,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "obstacles": []
  },
  "grid_starting_9": {
   "config": {
    "bestMoves": 3,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 5,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "obstacles": []
  },
  "grid_starting_10": {
   "config": {
    "bestMoves": 3,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 5,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "obstacles": []
  },
  "grid_starting_11": {
   "config": {
    "bestMoves": 3,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 5,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "obstacles": []
  },
  "grid_starting_12": {
   "config": {
    "bestMoves": 3,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 5,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "obstacles": []
  },
  "grid_starting_13": {
   "config": {
    "bestMoves": 3,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 5,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "obstacles": []
  },
  "grid_starting_14": {
   "config": {
    "bestMoves": 3,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 5,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "obstacles": []
  },
  "grid_starting_15": {
   "config": {
    "bestMoves": 3,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 5,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    }
   ],
   "obstacles": []
  }
 }
}
