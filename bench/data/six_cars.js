{
 "speeds": {
  "RED": 0.7,
  "BLUE": 0.7,
  "GREEN": 0.7,
  "YELLOW": 0.7,
  "ORANGE": 0.7,
  "PURPLE": 0.7
 },
 "levels": {
  "starting_level_1": {
   "config": {
    "bestMoves": 6,
    "gridXY": 7
   },
   "targets": [
    {
     "posX": 6,
     "posY": 0,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    },
    {
     "posX": 6,
     "posY": 1,
     "gridLength": 2,
     "angle": 0,
     "color": "BLUE"
    },
    {
     "posX": 6,
     "posY": 2,
     "gridLength": 2,
     "angle": 0,
     "color": "GREEN"
    },
    {
     "posX": 6,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "YELLOW"
    },
    {
     "posX": 6,
     "posY": 4,
     "gridLength": 2,
     "angle": 0,
     "color": "ORANGE"
    },
    {
     "posX": 6,
     "posY": 5,
     "gridLength": 2,
     "angle": 0,
     "color": "PURPLE"
    }
   ],
   "cars": [
    {
     "posX": 1,
     "posY": 0,
     "gridLength": 2,
     "angle": 0,
     "color": "RED"
    },
    {
     "posX": 1,
     "posY": 1,
     "gridLength": 2,
     "angle": 0,
     "color": "BLUE"
    },
    {
     "posX": 1,
     "posY": 2,
     "gridLength": 2,
     "angle": 0,
     "color": "GREEN"
    },
    {
     "posX": 1,
     "posY": 3,
     "gridLength": 2,
     "angle": 0,
     "color": "YELLOW"
    },
    {
     "posX": 1,
     "posY": 4,
     "gridLength": 2,
     "angle": 0,
     "color": "ORANGE"
    },
    {
     "posX": 1,
     "posY": 5,
     "gridLength": 2,
     "angle": 0,
     "color": "PURPLE"
    }
   ],
   "obstacles": [
    {
     "posX": 3,
     "posY": 6,
     "gridLength": 1,
     "angle": 0,
     "type": 3
    }
   ],
   "solutions": []
  }
 }
}
